// The page's side of the browser build: starts the program (verali.js) with
// the options of the page's address (index.html?seed=N&adapter=NAME:MODE),
// shows its frames on the canvas at 4:3, passes key-downs to it, keeps its
// working folder in the browser's storage (IndexedDB), offers downloads and
// asks before unsaved curves are lost. The program's back-end
// (platform/backend_web.cpp) calls the verali* functions of Module.
'use strict';
(function () {
    const WorkDir = '/home/web_user';
    const params = new URLSearchParams(location.search);
    const args = [];
    for (const name of ['seed', 'adapter', 'scale'])
        if (params.has(name)) args.push('--' + name, params.get(name));

    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', { alpha: false });
    // What the browser test and the figures read: set here, never read back.
    const state = window.veraliState = {
        firstFrame: 0, lastFrame: 0, frames: 0, ended: false, ready: false,
        stored: 0, storing: false,
    };
    let leftAlt = false;

    // The largest 4:3 box the stage holds, in whole device pixels.
    function fit() {
        const stage = canvas.parentElement;
        const ratio = window.devicePixelRatio || 1;
        const w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
        let width = Math.floor(Math.min(w, h * 4 / 3));
        width -= width % 4;
        canvas.style.width = width / ratio + 'px';
        canvas.style.height = (width * 3 / 4) / ratio + 'px';
    }
    window.addEventListener('resize', fit);
    fit();

    let storeAgain = false;
    function storeFiles() {
        if (state.storing) { storeAgain = true; return; }
        state.storing = true;
        FS.syncfs(false, function () {
            state.storing = false;
            state.stored++;
            if (storeAgain) { storeAgain = false; storeFiles(); }
        });
    }

    function download(name, bytes, type) {
        const url = URL.createObjectURL(new Blob([bytes], { type: type }));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    }

    const Module = window.Module = {
        arguments: args,
        canvas: canvas,
        preRun: [function () {
            ENV.KARDOC = '/doc';
            ENV.VERALI_LPT1 = '/tmp/LPT1.PRN';
            ENV.VERALI_LPT2 = '/tmp/LPT2.PRN';
            FS.mkdirTree(WorkDir);
            FS.mount(IDBFS, {}, WorkDir);
            FS.chdir(WorkDir);
            addRunDependency('verali-files');
            FS.syncfs(true, function (error) {
                if (error) console.warn('verali: the stored files could not be read:', error);
                removeRunDependency('verali-files');
            });
        }],
        onRuntimeInitialized: function () { state.ready = true; },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        veraliPresent: function (pixels, w, h) {
            if (canvas.width !== w || canvas.height !== h) {
                canvas.width = w;
                canvas.height = h;
            }
            const clamped = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, w * h * 4);
            context.putImageData(new ImageData(clamped, w, h), 0, 0);
            state.lastFrame = performance.now();
            if (!state.firstFrame) state.firstFrame = state.lastFrame;
            state.frames++;
        },
        veraliDownload: download,
        veraliStoreFiles: storeFiles,
        veraliEnded: function () {
            state.ended = true;
            document.getElementById('ended').hidden = false;
            document.getElementById('restart').focus();
        },
    };

    document.getElementById('restart').addEventListener('click', function () {
        location.reload();
    });

    function modifiers(e) {
        return (e.ctrlKey ? 1 : 0) | (leftAlt && e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
            (e.getModifierState('NumLock') ? 8 : 0) | (e.getModifierState('AltGraph') ? 16 : 0);
    }

    document.addEventListener('keydown', function (e) {
        if (e.code === 'AltLeft') { leftAlt = true; e.preventDefault(); return; }
        if (!state.ready || state.ended || e.target.tagName === 'BUTTON' && e.key === 'Enter')
            return;
        if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
            e.preventDefault();
            if (document.fullscreenElement) document.exitFullscreen();
            else document.documentElement.requestFullscreen();
            return;
        }
        const taken = Module.ccall('WebKeyDown', 'number', ['string', 'string', 'number'],
                                   [e.code, e.key, modifiers(e)]);
        if (taken) {
            e.preventDefault();
            if (Module.veraliWake) Module.veraliWake();
        }
    });
    // A press on the canvas (mouse, pen or touch): the framebuffer pixel under it.
    canvas.addEventListener('pointerdown', function (e) {
        if (!state.ready || state.ended || e.button !== 0) return;
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((e.clientX - box.left) * canvas.width / box.width);
        const y = Math.floor((e.clientY - box.top) * canvas.height / box.height);
        if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
        e.preventDefault();
        canvas.focus();
        Module._WebClick(x, y);
        if (Module.veraliWake) Module.veraliWake();
    });
    document.addEventListener('keyup', function (e) {
        if (e.code === 'AltLeft') leftAlt = false;
    });
    window.addEventListener('blur', function () { leftAlt = false; });

    window.addEventListener('beforeunload', function (e) {
        if (state.ready && !state.ended && Module._WebUnsaved()) {
            e.preventDefault();
            e.returnValue = '';
        }
    });

    // Upload: files from this computer into the working folder.
    const picker = document.getElementById('upload-files');
    document.getElementById('upload').addEventListener('click', function () { picker.click(); });
    picker.addEventListener('change', async function () {
        for (const file of picker.files) {
            const bytes = new Uint8Array(await file.arrayBuffer());
            FS.writeFile(WorkDir + '/' + file.name.toUpperCase(), bytes);
        }
        picker.value = '';
        storeFiles();
        canvas.focus();
    });

    // Download: a list of the working folder's files; a click saves one.
    const list = document.getElementById('files');
    document.getElementById('download').addEventListener('click', function () {
        if (!list.hidden) { list.hidden = true; return; }
        list.replaceChildren();
        for (const name of FS.readdir(WorkDir).sort()) {
            if (name === '.' || name === '..' || name.startsWith('.')) continue;
            if (!FS.isFile(FS.stat(WorkDir + '/' + name).mode)) continue;
            const item = document.createElement('li');
            item.textContent = name;
            item.addEventListener('click', function () {
                download(name, FS.readFile(WorkDir + '/' + name), 'application/octet-stream');
                list.hidden = true;
                canvas.focus();
            });
            list.appendChild(item);
        }
        if (!list.firstChild) {
            const item = document.createElement('li');
            item.textContent = '(no files yet)';
            list.appendChild(item);
        }
        list.hidden = false;
    });
    canvas.focus();
})();
