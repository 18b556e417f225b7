// What each shader costs a pixel, counted from SPIR-V: every fragment shader of
// assets/Shaders, in each variant (no keyword, then each of its keywords alone), is put
// together as the renderer does (the #version line, the precisions, a #define per keyword,
// the #include files pasted once), compiled with glslangValidator, its loops marked for
// unrolling and unrolled by spirv-opt with its optimisations, and its operations counted.
// (A few variants with two keywords are measured too: kAlsoMeasured.)
//   node bench/shaders/ShaderCost.mjs [--check] [--json FILE] [shader name ...]
//
// ALU is the dearest path through the fragment shader: at every branch the costlier side,
// every loop at its bound (loops spirv-opt could not unroll are counted as that many turns of
// their body). A loop whose end is a count the scenes set (the tubes drilled, the spheres,
// the lights) is counted at the most any shipped scene sets (kSceneCounts below); the column
// "limits" counts it at what the renderer allows, and the cost of each further item is
// printed. Operations are counted per component, as a phone GPU's scalar
// lanes run them: a vec3 add is 3, a dot of vec3s 3 (and a multiply-add counted as two), a
// 4x4 matrix times a vector 28; the GLSL built-ins are weighted in kBuiltins. Texture reads
// are counted apart (tex). --check exits 1 when a path is over its budget: 600 for the
// liquid's bottle path (Liquid/Layered with LIQUID_PROFILED), 400 for every other.
// WB_SHADER_ROOT measures another shader folder (an older checkout's, to compare).
import fs from 'fs';
import os from 'os';
import path from 'path';
import { execFileSync } from 'child_process';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const shaders = process.env.WB_SHADER_ROOT || path.join(root, 'assets/Shaders');
const kBudget = 400, kBottleBudget = 600;
const kBottle = {shader: 'Liquid/Layered', keyword: 'LIQUID_PROFILED'};
// Variants measured besides each keyword alone: the bottle drawn with its own depth (when
// something reaches into its box, as the ribbon round the level-2 bottle's neck does).
const kAlsoMeasured = {'Liquid/Layered': [['LIQUID_PROFILED', 'LIQUID_DEPTH']]};

// Loops that end at a count the scenes set are counted at the most any shipped scene sets
// (the tubes demo drills n = 5 tubes, its scene's value; the spheres demo cuts with its 3
// spheres; each level has one point light; the game's liquid, the level-2 bottle, has 2
// lights of its own and at most 16 bands), and again at what the renderer allows.
const kSceneCounts = {_tubeCount: 5, _centerCount: 5, wb_PointLightCount: 1,
                      wb_LiquidBandCount: 16, wb_LiquidLightCount: 2};
const kLimits = {_tubeCount: 64, _centerCount: 64, wb_PointLightCount: 4,
                 wb_LiquidBandCount: 16, wb_LiquidLightCount: 4};

// Weights of GLSL.std.450 instructions: (n, w) with n the result's width and w the first
// operand's; a built-in not named here costs one a component.
const each = (k) => (n) => k * n;
const kBuiltins = {
    Length: (n, w) => w + 1, Distance: (n, w) => 2 * w + 1, Normalize: (n, w) => 2 * w + 1,
    Cross: () => 6, Reflect: (n) => 3 * n, SmoothStep: each(5), FMix: each(2), Pow: each(3), Exp: each(2), Log: each(2), Atan2: each(12), Atan: each(10), Asin: each(10),
    Acos: each(10), Sin: each(4), Cos: each(4), Tan: each(6), FClamp: each(2), SClamp: each(2),
    UClamp: each(2), Fract: each(2), Fma: each(2), FSign: each(2), SSign: each(2),
};
// Instructions that cost nothing of the ALU: moves, loads, types and control.
const kFree = /^Op(Load|Store|AccessChain|InBoundsAccessChain|Composite(Construct|Extract|Insert)|VectorShuffle|CopyObject|Phi|Variable|Label|Branch|BranchConditional|Switch|SelectionMerge|LoopMerge|Return|ReturnValue|Kill|Unreachable|Function|FunctionParameter|FunctionEnd|Line|NoLine|Undef|Name|MemberName|Decorate|MemberDecorate|Bitcast)$/;
const kTexture = /^OpImage(Sample|Fetch|Gather|Read)/;

function readJson(file) {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function declarations() {
    const found = [];
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
            const full = path.join(dir, entry.name);
            if (entry.isDirectory()) walk(full);
            else if (entry.name.endsWith('.shader.json')) found.push({file: full, ...readJson(full)});
        }
    };
    walk(shaders);
    return found.sort((a, b) => a.name.localeCompare(b.name));
}

// The source with its includes pasted once, as the renderer's shader cache pastes them.
function paste(folder, file, pasted = new Set()) {
    const lines = [];
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        const m = line.match(/^\s*#include\s+"([^"]+)"/);
        if (!m) { lines.push(line); continue; }
        if (pasted.has(m[1])) continue;
        pasted.add(m[1]);
        const local = path.join(folder, m[1]);
        lines.push(paste(folder, fs.existsSync(local) ? local : path.join(shaders, m[1]), pasted));
    }
    return lines.join('\n');
}

function source(decl, keywords) {
    const folder = path.dirname(path.join(shaders, decl.fragment));
    const head = '#version 330 core\nprecision highp float;\nprecision highp int;\n' +
                 keywords.map((k) => `#define ${k} 1\n`).join('') + '#line 1\n';
    return head + paste(folder, path.join(shaders, decl.fragment));
}

function run(tool, args) {
    return execFileSync(tool, args, {stdio: ['ignore', 'pipe', 'pipe']}).toString();
}

// Compiles, marks every loop for unrolling, optimises and unrolls; returns the disassembly.
function spirv(text, work) {
    const frag = path.join(work, 'x.frag'), spv = path.join(work, 'x.spv');
    fs.writeFileSync(frag, text);
    run('glslangValidator', ['-G', '--auto-map-locations', '--auto-map-bindings', '-S', 'frag',
                             '-o', spv, frag]);
    const marked = run('spirv-dis', ['--raw-id', spv])
        .replace(/(OpLoopMerge %\d+ %\d+) None/g, '$1 Unroll');
    fs.writeFileSync(path.join(work, 'x.spvasm'), marked);
    run('spirv-as', ['--target-env', 'spv1.0', path.join(work, 'x.spvasm'), '-o', spv]);
    run('spirv-opt', ['--target-env=opengl4.5', '-O', '--loop-unroll', '-O', spv, '-o', spv]);
    return run('spirv-dis', ['--raw-id', spv]);
}

// The module as instructions: {result, op, type, args} with ids as numbers where they are ids.
function parse(text) {
    const out = [];
    for (const raw of text.split('\n')) {
        const line = raw.replace(/;.*$/, '').trim();
        if (!line) continue;
        const m = line.match(/^(?:%(\d+)\s*=\s*)?(Op\w+)\s*(.*)$/);
        if (!m) continue;
        const words = m[3].match(/"[^"]*"|\S+/g) || [];
        out.push({result: m[1] ? Number(m[1]) : null, op: m[2], words});
    }
    return out;
}

const id = (w) => (w && w.startsWith('%') ? Number(w.slice(1)) : null);

class Module {
    constructor(instructions) {
        this.defs = new Map();
        this.types = new Map();
        this.constants = new Map();
        this.members = new Map();
        this.functions = new Map();
        this.uses = new Map();  // id: the instructions that use it
        let fn = null, block = null;
        for (const ins of instructions) {
            for (const w of ins.words) {
                const used = id(w);
                if (used !== null) this.uses.set(used, [...(this.uses.get(used) || []), ins]);
            }
            if (ins.result !== null) this.defs.set(ins.result, ins);
            if (ins.op.startsWith('OpType')) this.types.set(ins.result, ins);
            if (ins.op === 'OpConstant') this.constants.set(ins.result, Number(ins.words[1]));
            if (ins.op === 'OpMemberName')
                this.members.set(`${id(ins.words[0])}:${ins.words[1]}`, ins.words[2].replace(/"/g, ''));
            if (ins.op === 'OpEntryPoint') this.entry = id(ins.words[1]);
            if (ins.op === 'OpFunction') {
                fn = {blocks: new Map(), order: []};
                this.functions.set(ins.result, fn);
            } else if (ins.op === 'OpFunctionEnd') {
                fn = null;
            } else if (fn && ins.op === 'OpLabel') {
                block = {label: ins.result, body: [], succ: [], merge: null, cont: null};
                fn.blocks.set(ins.result, block);
                fn.order.push(block);
            } else if (fn && block) {
                block.body.push(ins);
                if (ins.op === 'OpLoopMerge') { block.merge = id(ins.words[0]); block.cont = id(ins.words[1]); }
                if (ins.op === 'OpBranch') block.succ = [id(ins.words[0])];
                if (ins.op === 'OpBranchConditional') block.succ = [id(ins.words[1]), id(ins.words[2])];
                if (ins.op === 'OpSwitch') block.succ = ins.words.slice(1).filter((w) => w.startsWith('%')).map(id);
            }
        }
    }

    width(typeId) {
        const t = this.types.get(typeId);
        if (!t) return 1;
        if (t.op === 'OpTypeVector') return Number(t.words[1]);
        if (t.op === 'OpTypeMatrix') return Number(t.words[1]) * this.width(id(t.words[0]));
        return 1;
    }

    operandWidth(ins, k) {
        const def = this.defs.get(id(ins.words[k]));
        return def ? this.width(def.op.startsWith('OpType') ? def.result : id(def.words[0])) : 1;
    }

    // ALU weight and texture reads of one instruction (a call: the callee's dearest path).
    cost(ins) {
        if (kTexture.test(ins.op)) return {alu: 0, tex: 1};
        if (ins.op === 'OpFunctionCall') return this.functionCost(id(ins.words[1]));
        if (kFree.test(ins.op) || ins.result === null || this.types.has(ins.result) ||
            ins.op.startsWith('OpConstant') || ins.op.startsWith('OpSpec') || ins.op === 'OpExtInstImport')
            return {alu: 0, tex: 0};
        const n = this.width(id(ins.words[0]));
        if (this.fusedIntoAdd(ins)) return {alu: 0, tex: 0};
        if (ins.op === 'OpDot') return {alu: this.operandWidth(ins, 1), tex: 0};
        if (ins.op === 'OpMatrixTimesVector' || ins.op === 'OpVectorTimesMatrix')
            return {alu: this.operandWidth(ins, ins.op === 'OpMatrixTimesVector' ? 1 : 2), tex: 0};
        if (ins.op === 'OpExtInst') {
            const weight = kBuiltins[ins.words[2]];
            return {alu: weight ? weight(n, this.operandWidth(ins, 3)) : n, tex: 0};
        }
        return {alu: n, tex: 0};
    }

    // A multiply whose one use is an add or subtract: the GPU does both in one multiply-add.
    fusedIntoAdd(ins) {
        if (!/^Op(FMul|VectorTimesScalar)$/.test(ins.op)) return false;
        const uses = this.uses.get(ins.result) || [];
        return uses.length === 1 && /^Op(FAdd|FSub)$/.test(uses[0].op);
    }

    functionCost(fnId) {
        const key = `${fnId}:${JSON.stringify(this.counts)}`;
        this.memo = this.memo || new Map();
        if (!this.memo.has(key)) this.memo.set(key, new Walk(this, this.functions.get(fnId), this.counts).dearest());
        return this.memo.get(key);
    }

    // The name of the block member or uniform that `valueId` was loaded from, if any.
    loadedName(valueId) {
        const load = this.defs.get(valueId);
        if (!load || load.op !== 'OpLoad') return null;
        const chain = this.defs.get(id(load.words[1]));
        if (!chain || !chain.op.includes('AccessChain')) return null;
        const variable = this.defs.get(id(chain.words[1]));
        const pointer = variable && this.types.get(id(variable.words[0]));
        const block = pointer && id(pointer.words[1]);
        const member = this.constants.get(id(chain.words[2]));
        return this.members.get(`${block}:${member}`) || null;
    }
}

const kNever = {alu: -Infinity, tex: 0};
const add = (a, b) => ({alu: a.alu + b.alu, tex: a.tex + b.tex});
const dearer = (a, b) => (b.alu > a.alu ? b : a);

// The dearest path through one function's structured control flow.
class Walk {
    constructor(module, fn, counts) {
        this.m = module;
        this.fn = fn;
        this.counts = counts;
        this.memo = new Map();
        this.loops = [];
    }

    blockCost(block) {
        let c = {alu: 0, tex: 0};
        for (const ins of block.body) c = add(c, this.m.cost(ins));
        return c;
    }

    dearest() {
        return this.from(this.fn.order[0].label, null);
    }

    // From entering `label` to the end of the function, or, inside the loop headed by
    // `loop`, to the end of the turn (the way back to the header).
    from(label, loop) {
        const key = `${label}:${loop ? loop.label : ''}`;
        if (this.memo.has(key)) return this.memo.get(key);
        const block = this.fn.blocks.get(label);
        let value;
        if (block.merge !== null && block.succ.length && label !== (loop && loop.label) &&
            this.isLoop(block)) {
            value = this.loop(block, loop);
        } else {
            value = this.step(block, loop);
        }
        this.memo.set(key, value);
        return value;
    }

    isLoop(block) {
        return block.body.some((ins) => ins.op === 'OpLoopMerge');
    }

    step(block, loop) {
        const own = this.blockCost(block);
        if (!block.succ.length) return loop ? kNever : own;  // return or kill
        let next = kNever;
        for (const s of block.succ) {
            if (loop && s === loop.label) next = dearer(next, {alu: 0, tex: 0});
            else if (loop && s === loop.merge) continue;
            else next = dearer(next, this.from(s, loop));
        }
        return next.alu === -Infinity ? kNever : add(own, next);
    }

    loop(header, outer) {
        const turns = this.turns(header);
        const body = this.step(header, header);
        this.loops.push({turns: turns.count, bound: turns.bound, per: body.alu});
        const after = this.from(header.merge, outer);
        return add({alu: turns.count * body.alu, tex: turns.count * body.tex}, after);
    }

    // How many turns a loop makes at most: its counter's start, step and constant bound, and
    // a count it is compared with that a scene sets (kSceneCounts).
    turns(header) {
        const phis = header.body.filter((ins) => ins.op === 'OpPhi' && this.m.types.get(id(ins.words[0]))?.op === 'OpTypeInt');
        const inLoop = [...this.fn.blocks.values()].flatMap((b) => b.body);
        for (const phi of phis) {
            const init = phi.words.slice(1).map(id).find((w) => this.m.constants.has(w));
            const next = inLoop.find((ins) => ins.op === 'OpIAdd' && ins.words.slice(1).map(id).includes(phi.result));
            if (init === undefined || !next) continue;
            const stepId = next.words.slice(1).map(id).find((w) => w !== phi.result);
            const step = this.m.constants.get(stepId) || 1;
            let count = null, bound = null;
            for (const ins of inLoop) {
                if (!/^Op(S|U)(LessThan|GreaterThanEqual)$/.test(ins.op)) continue;
                const [a, b] = [id(ins.words[1]), id(ins.words[2])];
                if (a !== phi.result && a !== next.result) continue;
                const end = this.m.constants.get(b);
                if (end !== undefined && ins.op.includes('LessThan')) {
                    const n = Math.ceil((end - this.m.constants.get(init)) / step);
                    count = count === null ? n : Math.min(count, n);
                }
                const name = this.m.loadedName(b);
                if (name && name in this.counts) {
                    bound = name;
                    count = count === null ? this.counts[name] : Math.min(count, this.counts[name]);
                }
            }
            if (count !== null) return {count, bound};
        }
        throw new Error(`a loop at %${header.label} whose turns cannot be counted`);
    }
}

function measure(decl, keywords, work) {
    const m = new Module(parse(spirv(source(decl, keywords), work)));
    const walkAt = (counts) => {
        m.counts = counts;
        const walk = new Walk(m, m.functions.get(m.entry), counts);
        return {cost: walk.dearest(), loops: walk.loops};
    };
    const shipped = walkAt(kSceneCounts), limits = walkAt(kLimits);
    const loops = new Map(shipped.loops.filter((l) => l.bound).map((l) => [l.bound, l.per]));
    return {alu: shipped.cost.alu, tex: shipped.cost.tex, limits: limits.cost.alu, loops: [...loops]};
}

function budgetOf(name, keywords) {
    return name === kBottle.shader && keywords.includes(kBottle.keyword) ? kBottleBudget : kBudget;
}

const args = process.argv.slice(2);
const check = args.includes('--check');
const jsonAt = args.indexOf('--json');
const jsonFile = jsonAt >= 0 ? args[jsonAt + 1] : null;
const only = args.filter((a, i) => !a.startsWith('--') && (jsonAt < 0 || i !== jsonAt + 1));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wb-shader-cost-'));
const rows = [];
let over = 0;
try {
    console.log('shader                          variant                          ALU  tex  budget  limits');
    for (const decl of declarations()) {
        if (only.length && !only.includes(decl.name)) continue;
        for (const keywords of [[], ...(decl.keywords || []).map((k) => [k]),
                                ...(kAlsoMeasured[decl.name] || [])]) {
            const r = measure(decl, keywords, work);
            const budget = budgetOf(decl.name, keywords);
            const fits = r.alu <= budget;
            if (!fits) ++over;
            const per = r.loops.map(([bound, cost]) => `${bound} +${cost}`).join(', ');
            console.log(`${decl.name.padEnd(32)}${(keywords.join(' ') || '-').padEnd(30)}` +
                        `${String(r.alu).padStart(6)}${String(r.tex).padStart(5)}  ` +
                        `${String(budget).padStart(6)}${String(r.limits).padStart(8)}` +
                        `${fits ? '    ' : '  OVER'}${per ? '  each further ' + per : ''}`);
            rows.push({shader: decl.name, keywords, alu: r.alu, tex: r.tex, budget, limits: r.limits,
                       perItem: Object.fromEntries(r.loops)});
        }
    }
} finally {
    fs.rmSync(work, {recursive: true, force: true});
}
if (jsonFile) fs.writeFileSync(jsonFile, JSON.stringify(rows, null, 1));
console.log(over ? `${over} shader paths over their budget` : 'every shader path within its budget');
process.exit(check && over ? 1 : 0);
