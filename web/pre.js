// Runs in the page before the program starts (emcc --pre-js): the settings folder /data is
// browser storage (IndexedDB), loaded before main() so the level reached is there from the
// first frame; stderr lines reach the console at their level; the page learns of the first
// frame and counts frames (Module.wbFirstFrameMs, Module.wbFrames) for its benchmark.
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
    if (text.startsWith('warning: ')) console.warn(text);
    else if (/^(error|wishbottle|autoplay): /.test(text)) console.error(text);
    else console.log(text);
};
Module.wbFrames = 0;
