// Packs the program's WebAssembly for the page: gzipped, as base64 text,
// about a third of its bytes, which the page unpacks and compiles while it
// is read instead of parsing a script of four times that size.
// Usage: node web/pack.js PROGRAM.wasm OUTPUT
import fs from 'fs';
import zlib from 'zlib';

const [from, to] = process.argv.slice(2);
fs.writeFileSync(to, zlib.gzipSync(fs.readFileSync(from), {level: 9}).toString('base64'));
