// The browser back-end's waits (platform/backend_web.cpp), linked into every
// browser-build program; only the page (built with ASYNCIFY) calls them.
mergeInto(LibraryManager.library, {
    // Sleeps up to ms, giving the browser its turn (0: one turn, through a
    // message rather than a timer, which the browser delays by 4 ms or more).
    // While a wakeable wait lasts the page's keydown handler may end it.
    verali_wait: function (ms, wakeable) {
        return Asyncify.handleSleep(function (wakeUp) {
            var done = false, timer = 0;
            var go = function () {
                if (done) return;
                done = true;
                if (timer) clearTimeout(timer);
                Module.veraliWake = null;
                Module.veraliWaiting = false;
                wakeUp();
            };
            if (wakeable) {
                Module.veraliWake = go;
                Module.veraliWaiting = true;
            }
            if (ms > 0) {
                timer = setTimeout(go, ms);
            } else {
                var channel = new MessageChannel();
                channel.port1.onmessage = go;
                channel.port2.postMessage(0);
            }
        });
    },
});
