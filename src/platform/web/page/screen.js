// The VGA text screen on the page's canvas: 80x25 cells of 9x16 pixels drawn from the glyph
// atlas in the 16-colour palette, blinking cells and the cursor at the VGA rates, fitted to its
// slot in the page; the rows are also kept in the page as selectable, readable text.
var qxScreen = (function () {
  var COLS = 80, ROWS = 25, CELL_W = 9, CELL_H = 16;
  var WIDTH = COLS * CELL_W, HEIGHT = ROWS * CELL_H;
  // The VGA's text palette (QX_VGA_PALETTE, 0xRRGGBB, made at build time from the PC's
  // table), as 0xAABBGGRR for the canvas's little-endian pixels. A frame may bring the
  // screen's own colours instead (its palette).
  var VGA_PALETTE = QX_VGA_PALETTE.map(function (rgb) {
    return (0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16)) >>> 0;
  });
  var PALETTE = VGA_PALETTE;
  // 70 frames a second; the cursor blinks every 8 frames, blinking cells every 16.
  var CURSOR_BLINK_MS = 8000 / 70.086;
  var CURSOR_TOP_LINE = 14, CURSOR_BOTTOM_LINE = 15;
  // Whole device pixels per screen pixel, unless that leaves more than this part of the room
  // empty on a screen of 1.5x density or more: there a fractional scale is still sharp.
  var MAX_WHOLE_STEP_WASTE = 0.1, FRACTIONAL_MIN_DENSITY = 1.5;
  var ROW_FONT_PX = 16;

  // The code page's glyphs: 16 rows of each of the 256, a byte a row, the leftmost pixel in
  // bit 7. Code page 437's (QX_FONT_ATLAS) are made at build time from the console fonts; a
  // reader on another page carries that page's glyphs of codes 128-255 in a data element
  // (tools/font_atlas/code_page_element.h) that qordox-make --web writes; a damaged one leaves
  // 437's. A frame may bring the screen's own font in the same form instead; `glyphs` is the
  // one drawn with.
  var CODE_PAGE_GLYPHS = bytesOf(QX_FONT_ATLAS);
  var readersPage = document.getElementById('qordox-code-page');
  try {
    if (readersPage) CODE_PAGE_GLYPHS.set(bytesOf(readersPage.textContent), 128 * CELL_H);
  } catch (e) {}
  var glyphs = CODE_PAGE_GLYPHS;

  function bytesOf(base64) {
    var raw = atob(base64), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  var canvas, context, image, pixels, rowsText, screen, slot, rowParts, rowWidth = 0;
  var shownRows = ROWS, densityWatch = null, frameWatchers = [];
  var cells = new Uint8Array(COLS * ROWS * 2);
  var drawn = new Uint8Array(COLS * ROWS * 2);
  var drawnPhase = new Uint8Array(COLS * ROWS);  // what each cell shows: 1 blink on, 2 cursor
  var brightBackgrounds = false;
  var cursor = { col: 1, row: 1, visible: false };
  var tick = 0, blinkTimer = null, framesShown = 0, lastFrameAt = 0, firstFrameAt = 0, text = '';

  // `slotElement` is the room the page gives the screen, `screenElement` the box of the canvas
  // and of the rows' text layer (`rowsElement`), whose second row is the status line.
  function attach(slotElement, screenElement, canvasElement, rowsElement) {
    slot = slotElement;
    screen = screenElement;
    canvas = canvasElement;
    rowsText = rowsElement;
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    context = canvas.getContext('2d', { alpha: false });
    image = context.createImageData(WIDTH, HEIGHT);
    pixels = new Uint32Array(image.data.buffer);
    drawn.fill(0xFF);  // nothing drawn yet: every cell differs
    // Three parts: the first row, the status line (an element of its own), the other rows.
    var statusLine = document.createElement('span');
    statusLine.id = 'status-line';
    rowParts = [document.createTextNode(' '.repeat(COLS)), statusLine,
                document.createTextNode('')];
    rowParts.forEach(function (part) { rowsText.appendChild(part); });
    // The first fit comes with the first layout, which the observer reports before the page is
    // painted: no layout is forced while the page loads.
    qxRoom.watch(slot, fit);
  }

  // CSS pixels per screen pixel for a room (in CSS pixels) at a density: whole device pixels
  // where little room is lost, a fractional scale on dense screens otherwise, and below one
  // step only when even one does not fit.
  function scaleFor(width, height, ratio) {
    var cssScale = Math.min(width / WIDTH, height / HEIGHT);
    var deviceScale = cssScale * ratio, whole = Math.floor(deviceScale);
    var wholeFits = whole >= 1 && (ratio < FRACTIONAL_MIN_DENSITY ||
                                   1 - whole / deviceScale <= MAX_WHOLE_STEP_WASTE);
    return wholeFits ? whole / ratio : cssScale;
  }

  // The scale for the room: what stands below the screen never costs it a whole step (it
  // goes below the window then), so that zooming in never makes the screen smaller.
  function scaleInRoom(room, ratio) {
    var scale = scaleFor(room.width, room.height, ratio);
    var wholeStep = Math.floor(Math.min(room.width / WIDTH, room.fullHeight / HEIGHT) * ratio);
    return wholeStep >= 1 ? Math.max(scale, wholeStep / ratio) : scale;
  }

  // Fits the screen to the room the page gives it, on layout, resize, orientation change and
  // zoom. The slot is as tall as the screen (the farewell's rows alone at the end), so that
  // what follows sits right under it.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    watchDensity(ratio);
    var room = qxRoom.measure(function (r) { return scaleInRoom(r, ratio) * shownRows * CELL_H; });
    if (!(room.width > 0 && room.fullHeight > 0)) return;
    var scale = scaleInRoom(room, ratio);  // CSS pixels per screen pixel
    if (rowWidth === 0) rowWidth = rowsText.scrollWidth || 1;  // the first row: 80 spaces
    screen.style.width = (WIDTH * scale) + 'px';
    screen.style.height = (shownRows * CELL_H * scale) + 'px';
    slot.style.height = (shownRows * CELL_H * scale) + 'px';
    canvas.classList.toggle('shrunk', scale * ratio < 1);
    rowsText.style.transform = 'scale(' + (WIDTH * scale / rowWidth) + ',' +
                               (CELL_H * scale / ROW_FONT_PX) + ')';
    screen.classList.add('fitted');
    document.body.classList.add('fitted');
  }

  // A change of density alone (zoom, another monitor) resizes no element: it is watched.
  function watchDensity(ratio) {
    if (densityWatch !== null && densityWatch.ratio === ratio) return;
    if (densityWatch !== null) densityWatch.query.removeEventListener('change', fit);
    var query = window.matchMedia('(resolution: ' + ratio + 'dppx)');
    query.addEventListener('change', fit);
    densityWatch = { ratio: ratio, query: query };
  }

  // The text layer's rows, `text` (rows joined by line ends): the first, the status line with
  // its line end, then the rest.
  function showRows(text) {
    var first = text.indexOf('\n'), second = first < 0 ? -1 : text.indexOf('\n', first + 1);
    var parts = first < 0 ? [text, '', ''] :
                second < 0 ? [text.slice(0, first + 1), text.slice(first + 1), ''] :
                [text.slice(0, first + 1), text.slice(first + 1, second + 1),
                 text.slice(second + 1)];
    for (var i = 0; i < 3; i++) {
      if (rowParts[i].textContent !== parts[i]) rowParts[i].textContent = parts[i];
    }
  }

  function blinkOn() { return (tick & 2) === 0; }
  function cursorOn() { return (tick & 1) === 0; }

  // Attribute bit 7: blink, or, with bright backgrounds on, the background's intensity.
  function blinks(attr) { return !brightBackgrounds && (attr & 0x80) !== 0; }

  function drawCell(index, phase) {
    var ch = cells[index * 2], attr = cells[index * 2 + 1];
    var fg = PALETTE[attr & 0x0F], bg = PALETTE[(attr >> 4) & (brightBackgrounds ? 0x0F : 0x07)];
    var hidden = blinks(attr) && !(phase & 1);
    var col = index % COLS, row = (index - col) / COLS;
    var at = row * CELL_H * WIDTH + col * CELL_W;
    var lineDrawing = ch >= 0xC0 && ch <= 0xDF;
    for (var y = 0; y < CELL_H; y++, at += WIDTH) {
      var bits = hidden ? 0 : glyphs[ch * CELL_H + y];
      if ((phase & 2) && y >= CURSOR_TOP_LINE && y <= CURSOR_BOTTOM_LINE) bits = 0xFF;
      for (var x = 0; x < 8; x++) pixels[at + x] = (bits & (0x80 >> x)) ? fg : bg;
      // The ninth column repeats the eighth for line drawing, and is background elsewhere.
      pixels[at + 8] = (lineDrawing && (bits & 1)) || ((phase & 2) && y >= CURSOR_TOP_LINE) ?
          fg : bg;
    }
  }

  function phaseOf(index) {
    var phase = blinks(cells[index * 2 + 1]) && blinkOn() ? 1 : 0;
    if (cursor.visible && cursorOn() && index === (cursor.row - 1) * COLS + cursor.col - 1) {
      phase |= 2;
    }
    return phase;
  }

  // Draws every cell whose character, attribute or blink state changed since it was drawn.
  function redraw() {
    var top = ROWS, bottom = -1, blinking = cursor.visible;
    for (var i = 0; i < COLS * ROWS; i++) {
      var phase = phaseOf(i);
      if (blinks(cells[i * 2 + 1])) blinking = true;
      if (cells[i * 2] === drawn[i * 2] && cells[i * 2 + 1] === drawn[i * 2 + 1] &&
          phase === drawnPhase[i]) continue;
      drawCell(i, phase);
      drawn[i * 2] = cells[i * 2];
      drawn[i * 2 + 1] = cells[i * 2 + 1];
      drawnPhase[i] = phase;
      var row = (i / COLS) | 0;
      if (row < top) top = row;
      if (row > bottom) bottom = row;
    }
    if (bottom >= 0) {
      context.putImageData(image, 0, 0, 0, top * CELL_H, WIDTH, (bottom - top + 1) * CELL_H);
    }
    runBlinkTimer(blinking);
  }

  // The timer runs only while something blinks: a still screen costs nothing.
  function runBlinkTimer(needed) {
    if (needed && blinkTimer === null) {
      blinkTimer = setInterval(function () { tick++; redraw(); }, CURSOR_BLINK_MS);
    } else if (!needed && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
    }
  }

  // A frame's palette (48 bytes, red, green, blue of each colour) as canvas pixels; the VGA's
  // when the frame brings none.
  function paletteOf(bytes) {
    if (!bytes) return VGA_PALETTE;
    var colours = [];
    for (var c = 0; c < 16; c++) {
      colours.push((0xFF000000 | (bytes[3 * c + 2] << 16) | (bytes[3 * c + 1] << 8) |
                    bytes[3 * c]) >>> 0);
    }
    return colours;
  }

  // Whether `font` (4096 bytes, or none for the code page's) is other than the glyphs drawn.
  function fontDiffers(font) {
    if (!font) return glyphs !== CODE_PAGE_GLYPHS;
    if (glyphs === CODE_PAGE_GLYPHS) return true;
    for (var i = 0; i < font.length; i++) {
      if (font[i] !== glyphs[i]) return true;
    }
    return false;
  }

  // `bright`: the screen's switch of bright backgrounds (iCE colours) instead of blink;
  // `palette`: its colours (48 bytes), or none for the VGA's; `font`: its glyphs (4096 bytes,
  // a view of the program's memory, so copied), or none for the code page's.
  function showFrame(newCells, col, row, visible, rows, bright, palette, font) {
    if (fontDiffers(font)) {
      glyphs = font ? new Uint8Array(font) : CODE_PAGE_GLYPHS;
      drawnPhase.fill(0xFF);  // every cell is drawn again in the other glyphs
    }
    if (!!bright !== brightBackgrounds) {
      brightBackgrounds = !!bright;
      drawnPhase.fill(0xFF);  // every cell is drawn again in the other mode
    }
    var colours = paletteOf(palette);
    if (colours.some(function (colour, c) { return colour !== PALETTE[c]; })) {
      PALETTE = colours;
      drawnPhase.fill(0xFF);  // and in the other colours
    }
    cells.set(newCells);
    cursor.col = col;
    cursor.row = row;
    cursor.visible = visible;
    redraw();
    if (rows !== text) {
      text = rows;
      showRows(rows);
    }
    frameWatchers.forEach(function (watch) { watch(rows, visible); });
    framesShown++;
    lastFrameAt = performance.now();
    if (firstFrameAt === 0) firstFrameAt = lastFrameAt;
  }

  // Cell (col, row), 1-based, under a point of the page; null outside the screen.
  function cellAt(clientX, clientY) {
    var box = canvas.getBoundingClientRect();
    var col = Math.floor((clientX - box.left) / box.width * COLS) + 1;
    var row = Math.floor((clientY - box.top) / box.height * ROWS) + 1;
    if (col < 1 || col > COLS || row < 1 || row > ROWS) return null;
    return { col: col, row: row };
  }

  // Resolves after the next paint, or soon in any case: a hidden page paints no frames. The
  // rows on the screen at each such paint are kept for the tests.
  var PAINT_WAIT_LIMIT_MS = 100;
  var paintedRows = [];
  function painted() {
    return new Promise(function (resolve) {
      var limit = setTimeout(resolve, PAINT_WAIT_LIMIT_MS);
      requestAnimationFrame(function () {
        paintedRows.push(text);
        clearTimeout(limit);
        setTimeout(resolve, 0);
      });
    });
  }

  function rowHeight() { return canvas.getBoundingClientRect().height / ROWS; }

  function flash() {
    canvas.classList.add('flash');
    setTimeout(function () { canvas.classList.remove('flash'); }, 120);
  }

  // The screen as the program left it, cut after its last row that is not blank (the cells
  // are the final frame; blink stops). Gives the number of rows kept.
  function freeze() {
    runBlinkTimer(false);
    cursor.visible = false;
    tick = 0;
    redraw();
    var last = 0;
    for (var r = 0; r < ROWS; r++) {
      for (var c = 0; c < COLS; c++) {
        var ch = cells[(r * COLS + c) * 2];
        if (ch !== 0x20 && ch !== 0) last = r + 1;
      }
    }
    shownRows = Math.max(last, 1);
    var kept = context.getImageData(0, 0, WIDTH, shownRows * CELL_H);
    canvas.height = shownRows * CELL_H;
    context.putImageData(kept, 0, 0);
    showRows(text.split('\n').slice(0, last).join('\n'));
    fit();
    return last;
  }

  return {
    attach: attach, showFrame: showFrame, cellAt: cellAt, rowHeight: rowHeight, flash: flash,
    freeze: freeze, painted: painted,
    // `watch(rows, cursorVisible)` is called at every frame, with the screen's text.
    watchFrames: function (watch) { frameWatchers.push(watch); },
    paintedRows: function () { return paintedRows.slice(); },
    cells: function () { return cells.slice(); },
    cursor: function () { return { col: cursor.col, row: cursor.row, visible: cursor.visible }; },
    framesShown: function () { return framesShown; },
    lastFrameAt: function () { return lastFrameAt; },
    firstFrameAt: function () { return firstFrameAt; },
    blinking: function () { return blinkTimer !== null; }
  };
})();
