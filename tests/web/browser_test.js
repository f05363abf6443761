// The browser build in a real headless Chromium (Debian's, through
// puppeteer-core from web/node_modules): the page served on 127.0.0.1 plays
// each key script of tests/web/corpus with --seed 1, and its canvas is
// compared pixel by pixel with the native program's PNG of the same script.
// Then the file round trip (Ctrl-S, reload, Ctrl-R), the beforeunload
// question, Window Change on Alt-W, the end state, and the figures.
//
//   node tests/web/browser_test.js SITE_DIR NATIVE_VERALI [OUT_DIR]
//
// Called by .ci/run after the web build; exits 1 when a screen differs by
// more than the pixels a run of the wasm numbers explains (listed below).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

const source = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(source, 'web/node_modules/puppeteer-core'));
const [siteArg, nativeArg, outArg] = process.argv.slice(2);
const site = siteArg && path.resolve(siteArg), native = nativeArg && path.resolve(nativeArg);
if (!site || !native) {
    console.error('usage: node tests/web/browser_test.js SITE_DIR NATIVE_VERALI [OUT_DIR]');
    process.exit(2);
}
const out = path.resolve(outArg || fs.mkdtempSync(path.join(os.tmpdir(), 'verali-web-')));
fs.mkdirSync(out, {recursive : true});

// Screens whose pixels differ, by exactly this many in this box, and why:
// where binary128 rounds a value the other way from the x87 type.
const Explained = {
    // The parabola's symmetry axis "x - 0.5000000000y = c" in the Extras
    // panel, whose c is 0 but for rounding: the x87 type leaves it a hair below
    // zero ("-0.0000000000"), binary128 at or above it ("0.00000000000"):
    // the panel row's text, 75 pixels.
    parabola_extras : {pixels : 75, box : [ 50, 220, 72, 226 ]},
};

// The printing menu's keys that print the screen to LPT1.
const PrintKeys = 'Ctrl-P P';

let failures = 0;
function fail(what) {
    console.log('FAIL ' + what);
    failures++;
}

// The native program on a script in an empty folder; the screen as the
// program polls after the last key.
function nativePng(name, script, folder) {
    const dir = folder || fs.mkdtempSync(path.join(out, name + '-'));
    const png = path.join(out, name + '.native.png');
    fs.writeFileSync(path.join(dir, 'script.keys'), script + '\nsnap:' + png + '\n');
    execFileSync(native, [ '--headless', '--seed', '1', '--keys', 'script.keys' ],
                 {cwd : dir, env : {...process.env, KARDOC : source}, stdio : 'ignore'});
    return png;
}

// Key script tokens (platform/key_script.cpp's syntax) as puppeteer keys.
const Named = {
    Esc : 'Escape',
    Enter : 'Enter',
    Backspace : 'Backspace',
    Space : 'Space',
    Tab : 'Tab',
    Up : 'ArrowUp',
    Down : 'ArrowDown',
    Left : 'ArrowLeft',
    Right : 'ArrowRight',
    Home : 'Home',
    End : 'End',
    PgUp : 'PageUp',
    PgDn : 'PageDown',
    Ins : 'Insert',
    Del : 'Delete',
    Minus : 'Minus',
    Equals : 'Equal',
};
function keyOf(name) {
    if (Named[name]) return Named[name];
    if (/^F([1-9]|10)$/.test(name)) return name;
    if (/^[A-Z]$/.test(name)) return 'Key' + name;
    if (/^[0-9]$/.test(name)) return 'Digit' + name;
    throw new Error('no browser key for ' + name);
}
function tokens(script) {
    const text = script.replace(/#[^\n]*/g, '');
    const list = [];
    const re = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
    for (let m; (m = re.exec(text));) {
        if (m[1] !== undefined)
            list.push({text : m[1].replace(/\\(.)/g, '$1')});
        else
            list.push({token : m[2]});
    }
    return list;
}

async function settle(page) {
    await page.waitForFunction(() => window.Module && Module._WebQueuedKeys &&
                                     Module._WebQueuedKeys() === 0,
                               {polling : 5, timeout : 20000});
    // The frame is shown at the program's next yield; then nothing changes
    // for a while, or a blinking edit cursor keeps drawing: 600 ms at most.
    const since = await page.evaluate(() => performance.now());
    await page.waitForFunction(
        t => performance.now() - veraliState.lastFrame > 250 || performance.now() - t > 600,
        {polling : 50, timeout : 20000}, since);
}

async function play(page, script) {
    for (const t of tokens(script)) {
        if (t.text !== undefined) {
            await page.keyboard.type(t.text);
        } else if (/^wait:\d+$/.test(t.token)) {
            await new Promise(r => setTimeout(r, Math.min(1000, Number(t.token.slice(5)))));
        } else if (/^snap:/.test(t.token)) {
            continue;
        } else if (/^(Ctrl|Alt)-/.test(t.token)) {
            const modifier = t.token.startsWith('Ctrl') ? 'Control' : 'Alt';
            await page.keyboard.down(modifier);
            await page.keyboard.press(keyOf(t.token.slice(t.token.indexOf('-') + 1)));
            await page.keyboard.up(modifier);
        } else if (t.token.length === 1) {
            await page.keyboard.type(t.token);
        } else {
            await page.keyboard.press(keyOf(t.token));
        }
        await settle(page);
    }
}

// The pixels of the canvas that differ from the native PNG (as the server
// gives it): their count and bounding box.
async function compare(page, png) {
    return page.evaluate(async url => {
        const canvas = document.getElementById('screen');
        const w = canvas.width, h = canvas.height;
        const mine = canvas.getContext('2d').getImageData(0, 0, w, h).data;
        const image = await createImageBitmap(await (await fetch(url)).blob());
        if (image.width !== w || image.height !== h)
            return {size : `${w}x${h} against ${image.width}x${image.height}`};
        const off = new OffscreenCanvas(w, h).getContext('2d');
        off.drawImage(image, 0, 0);
        const theirs = off.getImageData(0, 0, w, h).data;
        let count = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (let i = 0; i < w * h; i++) {
            const p = i * 4;
            if (mine[p] !== theirs[p] || mine[p + 1] !== theirs[p + 1] ||
                mine[p + 2] !== theirs[p + 2]) {
                count++;
                const x = i % w, y = (i - x) / w;
                x0 = Math.min(x0, x);
                y0 = Math.min(y0, y);
                x1 = Math.max(x1, x);
                y1 = Math.max(y1, y);
            }
        }
        return {count, box : count ? [ x0, y0, x1, y1 ] : null};
    }, '/out/' + path.basename(png));
}

// The site and the test's own files on 127.0.0.1.
function serve() {
    const types = {
        '.html' : 'text/html',
        '.js' : 'text/javascript',
        '.css' : 'text/css',
        '.wasm' : 'application/wasm',
        '.png' : 'image/png'
    };
    const server = http.createServer((req, res) => {
        const url = decodeURIComponent(req.url.split('?')[0]);
        const file = url.startsWith('/out/') ? path.join(out, path.basename(url))
                                             : path.join(site, url === '/' ? 'index.html' : url);
        fs.readFile(file, (error, data) => {
            if (error) {
                res.writeHead(404);
                res.end();
                return;
            }
            res.writeHead(
                200, {'Content-Type' : types[path.extname(file)] || 'application/octet-stream'});
            res.end(data);
        });
    });
    return new Promise(r => server.listen(0, '127.0.0.1', () => r(server)));
}

async function open(browser, base, query) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width : 1024, height : 800});
    const started = Date.now();
    await page.goto(base + '/index.html' + (query || '?seed=1'));
    await page.waitForFunction(() => window.veraliState && veraliState.ready &&
                                     veraliState.firstFrame > 0,
                               {timeout : 30000});
    await settle(page);
    return {context, page, started};
}

async function main() {
    const server = await serve();
    const base = 'http://127.0.0.1:' + server.address().port;
    const browser = await puppeteer.launch({
        executablePath : process.env.CHROMIUM || '/usr/bin/chromium',
        headless : true,
        args : [ '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage' ],
    });
    const figures = {};
    try {
        // The corpus: each screen against the native program's.
        const corpus = path.join(__dirname, 'corpus');
        for (const file of fs.readdirSync(corpus).filter(f => f.endsWith('.keys')).sort()) {
            const name = path.basename(file, '.keys');
            const script = fs.readFileSync(path.join(corpus, file), 'utf8');
            const png = nativePng(name, script);
            const {context, page} = await open(browser, base);
            await play(page, script);
            const d = await compare(page, png);
            await page.screenshot({path : path.join(out, name + '.page.png')});
            await context.close();
            if (d.size)
                fail(`${name}: canvas ${d.size}`);
            else if (d.count === 0)
                console.log(`ok   ${name}: canvas equal to the native PNG`);
            else if (Explained[name] && Explained[name].pixels === d.count &&
                     String(Explained[name].box) === String(d.box))
                console.log(`ok   ${name}: ${d.count} pixels differ in ${d.box}, as expected ` +
                            'where binary128 rounds otherwise (browser_test.js, Explained)');
            else
                fail(`${name}: ${d.count} pixels differ in ${d.box}`);
        }

        // Window Change on its second key: Alt-W gives Ctrl-W's screen.
        {
            const png = nativePng('window_change_ctrl_w', 'Ctrl-W');
            const {context, page} = await open(browser, base);
            await play(page, 'Alt-W');
            const d = await compare(page, png);
            await context.close();
            if (d.count === 0)
                console.log('ok   Alt-W: the Window Change screen of Ctrl-W');
            else
                fail(`Alt-W: ${d.count} pixels differ from Ctrl-W's screen`);
        }

        // A press on the canvas: a click on the main menu's "New" gives its screen.
        {
            const png = nativePng('click_new', 'click:30,255');
            const {context, page} = await open(browser, base);
            const box = await page.$eval('#screen', c => {
                const r = c.getBoundingClientRect();
                return {x : r.left, y : r.top, sx : r.width / c.width, sy : r.height / c.height};
            });
            await page.mouse.click(box.x + (30 + 0.5) * box.sx, box.y + (255 + 0.5) * box.sy);
            await settle(page);
            const d = await compare(page, png);
            await context.close();
            if (d.count === 0) console.log('ok   a click on "New" on the canvas: the screen of click:30,255');
            else fail(`a click on the canvas: ${d.count} pixels differ in ${d.box}`);
        }

        // Ctrl-S, a reload, Ctrl-R: the curve comes back from IndexedDB.
        {
            const folder = fs.mkdtempSync(path.join(out, 'files-'));
            const save = 'N T K Esc Ctrl-S "WEBTEST" Enter';
            nativePng('files_saved', save, folder);
            const png = nativePng('files_retrieved', 'Ctrl-R Enter', folder);
            const {context, page} = await open(browser, base);
            const dialogs = [];
            page.on('dialog', async dialog => {
                dialogs.push(dialog.type());
                await dialog.accept();
            });
            const stored = await page.evaluate(() => veraliState.stored);
            await play(page, save);
            await page.waitForFunction(n => veraliState.stored > n && !veraliState.storing,
                                       {timeout : 10000}, stored);
            await page.reload();
            await page.waitForFunction(() => window.veraliState && veraliState.ready &&
                                             veraliState.firstFrame > 0,
                                       {timeout : 30000});
            await settle(page);
            await play(page, 'Ctrl-R Enter');
            const d = await compare(page, png);
            // The Download button lists the stored file; F12 offers the screen.
            await page.click('#download');
            const listed = await page.$$eval('#files li', items => items.map(i => i.textContent));
            if (listed.includes('WEBTEST.SPX')) console.log('ok   Download lists WEBTEST.SPX');
            else fail('Download lists ' + JSON.stringify(listed));
            await page.click('#download');
            await page.evaluate(() => {
                window.veraliDownloads = [];
                Module.veraliDownload = (name, bytes) => veraliDownloads.push({name, size : bytes.length});
            });
            await page.focus('#screen');
            await page.keyboard.press('F12');
            await settle(page);
            const offered = await page.evaluate(() => veraliDownloads);
            if (offered.length === 1 && /^verali-\d{3}\.png$/.test(offered[0].name))
                console.log(`ok   F12 offers ${offered[0].name} (${offered[0].size} bytes)`);
            else fail('F12 offered ' + JSON.stringify(offered));
            await context.close();
            if (d.count === 0)
                console.log(
                    'ok   Ctrl-S, reload, Ctrl-R: the curve is back, screen equal to the native one');
            else
                fail(`Ctrl-S, reload, Ctrl-R: ${d.count} pixels differ in ${d.box}`);
            if (dialogs.includes('beforeunload'))
                console.log('ok   the reload with a kept curve asked first (beforeunload)');
            else
                fail('no beforeunload question with a kept curve');
        }

        // Ctrl-End: the "ended, start again" state.
        {
            const {context, page} = await open(browser, base);
            await page.keyboard.down('Control');
            await page.keyboard.press('End');
            await page.keyboard.up('Control');
            await page.waitForFunction(() => veraliState.ended, {timeout : 10000});
            const shown = await page.evaluate(() => !document.getElementById('ended').hidden);
            await context.close();
            if (shown)
                console.log('ok   Ctrl-End shows the ended state with its Start again button');
            else
                fail('Ctrl-End left no visible ended state');
        }

        // Figures: first frame after navigation, 50 circles drawn, a print
        // job, idle processor time.
        {
            const {context, page} = await open(browser, base);
            figures.firstFrameMs = Math.round(await page.evaluate(() => veraliState.firstFrame));
            // 50 kept circles saved by the native program, put in the page's
            // folder, retrieved, and each drawn: Ctrl-R Enter G, then Down G.
            const folder = fs.mkdtempSync(path.join(out, 'fifty-'));
            let keep = 'N C';
            for (let i = 1; i <= 50; i++) keep += ` D "${(i / 10).toFixed(1)}" Enter K`;
            nativePng('fifty_saved', keep + ' Esc Ctrl-S "FIFTY" Enter', folder);
            let draw = 'G';
            for (let i = 1; i < 50; i++) draw += ' Down G';
            const png = nativePng('fifty', 'Ctrl-R Enter ' + draw, folder);
            const bytes = [...fs.readFileSync(path.join(folder, 'FIFTY.SPX'))];
            await page.evaluate(b => FS.writeFile('/home/web_user/FIFTY.SPX', new Uint8Array(b)), bytes);
            await play(page, 'Ctrl-R Enter');
            const ms = await page.evaluate(keys => new Promise(resolve => {
                const t0 = performance.now();
                const frames = veraliState.frames;
                // Queued at once, as keys typed ahead are, then one wake:
                // the program's own time, not one frame per key.
                for (const [code, key] of keys)
                    Module.ccall('WebKeyDown', 'number', [ 'string', 'string', 'number' ],
                                 [ code, key, 0 ]);
                if (Module.veraliWake) Module.veraliWake();
                const check = () => (Module._WebQueuedKeys() === 0 && veraliState.frames > frames &&
                                     performance.now() - veraliState.lastFrame > 100)
                                        ? resolve(veraliState.lastFrame - t0)
                                        : setTimeout(check, 1);
                check();
            }), draw.split(' ').map(k => k === 'G' ? ['KeyG', 'g'] : ['ArrowDown', 'ArrowDown']));
            figures.fiftyCurvesMs = Math.round(ms);
            const d = await compare(page, png);
            if (d.count === 0) console.log('ok   50 curves drawn one by one: canvas equal to the native PNG');
            else fail(`50 curves drawn: ${d.count} pixels differ in ${d.box}`);
            await page.screenshot({path : path.join(out, 'fifty.page.png')});

            const client = await page.createCDPSession();
            await client.send('Performance.enable');
            const metric = async () => Object.fromEntries(
                (await client.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
            await new Promise(r => setTimeout(r, 1500)); // into the deep idle wait
            const framesBefore = await page.evaluate(() => veraliState.frames);
            const a = await metric();
            await new Promise(r => setTimeout(r, 5000));
            const b = await metric();
            figures.idleCpuPercent =
                +(100 * (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp)).toFixed(2);
            figures.idleFramesPerSecond =
                ((await page.evaluate(() => veraliState.frames)) - framesBefore) / 5;

            // A print job: Ctrl-P, then P prints; the download of LPT1.PRN ends it.
            await client
                .send('Browser.setDownloadBehavior', {behavior : 'allow', downloadPath : out})
                .catch(() => {});
            await page.evaluate(() => {
                window.veraliDownloads = [];
                const offer = Module.veraliDownload;
                Module.veraliDownload = (name, bytes, type) => {
                    veraliDownloads.push({name, size : bytes.length, at : performance.now()});
                    offer(name, bytes, type);
                };
            });
            try {
                const t0 = await page.evaluate(() => performance.now());
                await play(page, PrintKeys);
                await page.waitForFunction(() => veraliDownloads.some(d => d.name === 'LPT1.PRN'),
                                           {timeout : 30000});
                const job =
                    await page.evaluate(() => veraliDownloads.find(d => d.name === 'LPT1.PRN'));
                // Less the quiet time after which the back-end offers the job.
                figures.printJobMs = Math.round(job.at - t0);
                figures.printBytes = job.size;
            } catch (error) {
                fail('the print job offered no LPT1.PRN: ' + error.message);
            }
            await context.close();
        }
        const wasm = fs.readFileSync(path.join(site, 'verali.wasm'));
        figures.wasmBytes = wasm.length;
        figures.wasmGzipBytes = require('zlib').gzipSync(wasm, {level : 9}).length;
        console.log('figures ' + JSON.stringify(figures));
    } finally {
        await browser.close();
        server.close();
    }
    console.log(failures ? `${failures} failed; pictures in ${out}`
                         : `all passed; pictures in ${out}`);
    process.exit(failures ? 1 : 0);
}

main().catch(error => {
    console.error(error);
    process.exit(1);
});
