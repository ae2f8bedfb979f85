// The classroom's server for the served page's tests (classroom_web_test.sh):
// clipdemo --serve on an address of its own and a database file, the URLs
// it prints, its end and what it said on standard error.
'use strict';
const {spawn} = require('child_process');

// The server of `exe` on `listen` with the database `db`: {server, urls, exited, err()},
// urls resolving to {teacher, students} once it has printed them.
function serve(exe, listen, db) {
  const server = spawn(exe, [`--serve=${listen}`, `--serve-db=${db}`], {stdio: ['ignore', 'pipe', 'pipe']});
  let out = '', err = '';
  server.stderr.on('data', d => { err += d; });
  const exited = new Promise(resolve => server.on('exit', (code, signal) => resolve(code ?? signal)));
  const urls = new Promise((resolve, reject) => {
    server.stdout.on('data', d => {
      out += d;
      const teacher = /^teacher: (\S+)$/m.exec(out), students = /^students: (\S+)$/m.exec(out);
      if (teacher && students) resolve({teacher: teacher[1], students: students[1]});
    });
    exited.then(status => reject(new Error(`the server ended with ${status}: ${err}`)));
  });
  return {server, urls, exited, err: () => err};
}

// Ends the server with SIGTERM: check(ok, what) that it ends with 143 and
// has said nothing.
async function stop(run, check) {
  run.server.kill('SIGTERM');
  const status = await run.exited;
  check(status === 143, `the server ended with ${status}: ${run.err()}`);
  check(run.err() === '', `the server said: ${run.err()}`);
}

module.exports = {serve, stop};
