// A reader's own content block, which qordox-make --web writes into the page as base64. The
// program checks it as it checks its built-in one; bytes that are no base64 reach the check
// as a block too short to hold anything, so the page says that the content is damaged.
var qxContent = (function () {
  function bytes() {
    var element = document.getElementById('qordox-content');
    var text = element ? element.textContent.replace(/\s+/g, '') : '';
    if (text === '') return null;
    try {
      var raw = atob(text), block = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; i++) block[i] = raw.charCodeAt(i);
      return block;
    } catch (e) {
      return new Uint8Array(1);
    }
  }

  // The block copied into the program's memory (kept for the run): its address, with its
  // size at `sizeAt`; 0 when the page has none.
  function load(sizeAt) {
    var block = bytes();
    if (block === null) return 0;
    var at = _malloc(Math.max(block.length, 1));
    HEAPU8.set(block, at);
    HEAPU32[sizeAt >> 2] = block.length;
    return at;
  }

  return { load: load };
})();
