// Linked before the tests and corpus replays of the browser build, which run
// under node. The program's getenv reads emscripten's own environment table,
// so node's environment is copied into it; and emscripten starts a program
// with the umask 0777, under which every file it creates would have mode 000,
// so the usual 022 is set before main (the page's program sets it itself).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    for (var name in process.env) ENV[name] = process.env[name];
});
Module['onRuntimeInitialized'] = function () {
    Module['_umask'](0o022);
};
