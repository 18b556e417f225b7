// Runs the glTF format's official validator (npm gltf-validator) over every .glb and .gltf
// file of a folder and fails when it reports an error in any of them; warnings and notes
// are printed.
//   node tests/tools/ValidateGltf.mjs NODE_MODULES DIR
import { createRequire } from 'module';
import { readdirSync, readFileSync } from 'fs';
import { join } from 'path';

const [modules, dir] = process.argv.slice(2);
const validator = createRequire(join(modules, 'x.js'))('gltf-validator');
let failed = 0;
const files = readdirSync(dir).filter((f) => /\.(glb|gltf)$/.test(f)).sort();
if (files.length === 0) {
  console.error(`no models in ${dir}`);
  process.exit(1);
}
for (const name of files) {
  const report = await validator.validateBytes(new Uint8Array(readFileSync(join(dir, name))), {
    uri: name,
    maxIssues: 50,
    externalResourceFunction: () => Promise.reject(new Error('no external resources')),
  });
  const { numErrors, numWarnings, numInfos, messages } = report.issues;
  console.log(`${name}: ${numErrors} errors, ${numWarnings} warnings, ${numInfos} notes`);
  for (const m of messages)
    console.log(`  ${['ERROR', 'warning', 'note', 'hint'][m.severity]} ${m.code} ${m.pointer || ''}: ${m.message}`);
  if (numErrors > 0) failed += 1;
}
process.exit(failed ? 1 : 0);
