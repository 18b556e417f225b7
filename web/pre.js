// Runs in the page before the program starts (emcc --pre-js): the settings folder /data is
// browser storage (IndexedDB), loaded before main() so the level reached is there from the
// first frame; stderr lines reach the console at their level, and the program's last word on
// a failure to start is kept for the page's screen; the page learns of the first frame and
// counts frames (Module.wbFirstFrameMs, Module.wbFrames) for its benchmark.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('wb-storage');
    FS.syncfs(true, function (error) {
        if (error) console.warn('wishbottle: browser storage could not be read: ' + error);
        removeRunDependency('wb-storage');
    });
});
Module.print = Module.print || function (text) { console.log(text); };
Module.printErr = function (text) {
    // What the program says of a failure to start reaches the page's screen (app/WebMain.cpp).
    if (text.startsWith('wishbottle: ')) Module.wbLastError = text.slice('wishbottle: '.length);
    if (text.startsWith('warning: ')) console.warn(text);
    else if (/^(error|wishbottle|autoplay): /.test(text)) console.error(text);
    else console.log(text);
};
Module.wbFrames = 0;

// The data packages fetched after the start (Module.wbPackages, from web/packages.txt): each
// is its loader script (NAME.js, from Emscripten's file packager), which fetches NAME.data and
// puts its files under /assets. Module.wbFetchPackages(all) asks for those marked "soon", or
// for all; it returns how many are still on their way. A package that could not be fetched
// counts as no longer on its way (the scene that needs it then fails to load, with a line).
Module.wbFetchPackages = function (all) {
    var state = Module.wbPackageState = Module.wbPackageState || {asked: {}, waiting: 0};
    if (!state.hooked) {
        state.hooked = true;
        var remove = Module.removeRunDependency;
        Module.removeRunDependency = function (id) {
            remove(id);
            if (/^datafile_/.test(id)) state.waiting -= 1;
        };
        window.addEventListener('error', function (e) {
            if (!/NetworkError for: |\.data/.test(String(e.message))) return;
            console.warn('wishbottle: a data package could not be fetched: ' + e.message);
            state.waiting = Math.max(0, state.waiting - 1);
            e.preventDefault();
        });
    }
    (Module.wbPackages || []).forEach(function (p) {
        if (state.asked[p.name] || !(all || p.soon)) return;
        state.asked[p.name] = true;
        state.waiting += 1;
        var script = document.createElement('script');
        script.src = p.name + '.js';
        script.onerror = function () {
            console.warn('wishbottle: the loader of ' + p.name + ' could not be fetched');
            state.waiting -= 1;
        };
        document.body.appendChild(script);
    });
    return state.waiting;
};
