// Starts compiling the program's WebAssembly as soon as the page has read
// it, before the page's own scripts, so that the browser compiles it while
// it reads and runs them: the text the page carries (gzipped, in base64,
// in #program-code) decoded here rather than fetched from a data: address,
// which a page's policy would have to allow, unpacked and compiled as it
// streams. program.js takes the module from clipdemoCode; the text goes
// once read.
const clipdemoCode = (() => {
  const element = document.getElementById('program-code'), packed = element.textContent;
  element.remove();
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(packed) : Uint8Array.from(atob(packed), c => c.charCodeAt(0));
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  const compiled = WebAssembly.compileStreaming(new Response(unpacked, {headers: {'Content-Type': 'application/wasm'}}));
  compiled.catch(() => {}); // a policy that blocks it is said once the program starts
  return compiled;
})();
