// A class in headless Chromium (classroom_web_test.sh): the real
// clipdemo --serve on a database of its own, the teacher's tab and three
// students' tabs, each browser a profile of its own, so a student of its
// own. The students follow the teacher's steps and modes; a student's keys
// move nothing; the teacher asks the class the Predict question shown,
// sees "3 of 3 answered" and reveals the spread and the right answer,
// which each student sees with their own; the results as CSV, three rows;
// then kill -9, the server started again on the same database: the same
// CSV, every tab in the room again by itself, and a second round apart
// from the first; then another algorithm followed and its bits typed.
// With WEB_TEST_SHOTS=DIR the teacher's page in Present at 1920x1080 and a
// student's phone at the question and after the reveal are written there.
// Usage: node classroom_class_web_test.js PATH_TO_clipdemo
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Chromium} = require('./chromium.js');
const {serve, stop} = require('./served.js');

const exe = path.resolve(process.argv[2]);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'clipdemo-class-'));
const db = path.join(tmp, 'class.sqlite'), downloads = path.join(tmp, 'downloads');
const shots = process.env.WEB_TEST_SHOTS;
let failures = 0;

function check(ok, what) {
  if (!ok) {
    console.log(`FAIL: ${what}`);
    failures++;
  }
  return ok;
}

// Where a tab is: its address but the modes of edge by edge, which a
// teacher's page predicting a cycle it asks nothing of steps in, and the
// step it shows with its question.
const PLACE = `(() => {
  const s = clipdemoPage.step();
  const answers = clipdemoPage.state.answers;
  const search = location.search.split(/[?&]/).filter(p => p && !/^(predict|edges)(=|$)/.test(p)).join('&');
  return JSON.stringify({search, frame: s.frame, edge: s.edge && s.edge.j, ask: s.ask ? s.ask.name : null,
                         answered: answers && answers.cycle === clipdemoPage.state.cycle ? Object.keys(answers.given) : []});
})()`;
const placeOf = async b => JSON.parse(await b.eval(PLACE));
const text = (b, id) => b.eval(`document.getElementById(${JSON.stringify(id)}).textContent`);
const inRoom = 'clipdemoPage.state.classroom && clipdemoPage.state.classroom.link === "open"';

// Waits until every student's tab is where the teacher's is; the
// milliseconds it took, or null.
async function followed(teacher, students, what) {
  const start = Date.now(), want = await placeOf(teacher);
  for (const [k, b] of students.entries()) {
    const ok = await b.until(`${PLACE} === ${JSON.stringify(JSON.stringify(want))}`, 15000);
    if (!check(ok, `${what}: student ${k + 1} is at ${await b.eval(PLACE)}, the teacher at ${JSON.stringify(want)}`)) return null;
  }
  return Date.now() - start;
}

// Another polygon, its questions left where the page asks first, at its
// first question.
async function nextPolygon(teacher) {
  await teacher.eval(`(window.left = clipdemoPage.state.cycle) !== null && !document.getElementById('another').scrollIntoView({block: 'center'})`);
  await teacher.clickOn('#another');
  if (await teacher.until('!document.getElementById("ask-leave").hidden', 1000)) await teacher.clickOn('#ask-leave-yes');
  await teacher.until('clipdemoPage.state.cycle !== window.left && clipdemoPage.step()');
  for (let k = 0; k < 10 && !await teacher.eval('!!clipdemoPage.step().ask'); ++k) await teacher.key('ArrowRight');
}

// The CSV the teacher's Results button downloads.
async function results(teacher, what) {
  const file = path.join(downloads, `classroom-${code}.csv`);
  fs.rmSync(file, {force: true});
  await teacher.clickOn('#room-results');
  const end = Date.now() + 30000;
  while (!fs.existsSync(file) && Date.now() < end) await new Promise(resolve => setTimeout(resolve, 50));
  await new Promise(resolve => setTimeout(resolve, 200)); // the download renamed in place once written
  if (!check(fs.existsSync(file), `${what}: Results wrote no ${path.basename(file)}`)) return '';
  return fs.readFileSync(file, 'utf8');
}

// A CSV row's fields (RFC 4180).
function fields(row) {
  const out = [];
  let field = '', quoted = false;
  for (let i = 0; i < row.length; ++i) {
    const c = row[i];
    if (quoted && c === '"' && row[i + 1] === '"') field += row[++i];
    else if (c === '"') quoted = !quoted;
    else if (c === ',' && !quoted) {
      out.push(field);
      field = '';
    } else field += c;
  }
  return [...out, field];
}

// The selectors of those elements that do not lie wholly in the viewport.
const outside = (b, selectors) => b.eval(`${JSON.stringify(selectors)}.filter(s => ![...document.querySelectorAll(s)].every(e => {
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
}))`);

let code = null;

async function lesson(teacher, students, urls) {
  const everyone = [teacher, ...students];
  // The teacher's page at a polygon of its own, the students' where they are sent.
  const seeded = new URL(urls.teacher);
  seeded.search = '?seed=3';
  await teacher.open(seeded.href);
  for (const b of students) await b.open(urls.students);
  for (const b of everyone) check(await b.until('clipdemoPage.pictures >= 1'), 'a tab shows no picture');
  check(await teacher.eval('location.hash') === '', 'the teacher\'s address bar shows the key');
  check(await teacher.until(`${inRoom} && document.getElementById('room-here').textContent === '3 students here'`),
        `the teacher's page says "${await text(teacher, 'room-here')}", not "3 students here"`);
  check(await teacher.eval(`document.getElementById('room-qr').naturalWidth > 0`), 'the room panel shows no QR code');

  // Three steps: two pictures, then Predict on, which asks from the next
  // polygon, at its first question.
  const took = [];
  await teacher.key('Enter');
  await teacher.until('clipdemoPage.pictures >= 2');
  took.push(await followed(teacher, students, 'the second picture'));
  await teacher.key('Enter');
  await teacher.until('clipdemoPage.pictures >= 3');
  took.push(await followed(teacher, students, 'the third picture'));
  await teacher.clickOn('#predict');
  took.push(await followed(teacher, students, 'Predict on'));
  await nextPolygon(teacher);
  took.push(await followed(teacher, students, 'the next polygon\'s first question'));
  console.log(`the students followed in ${took.join(', ')} ms`);
  const asked = await placeOf(teacher), askedAt = await teacher.eval('location.search');

  // A student's keys move nothing, nor start Present.
  for (const key of ['ArrowRight', 'Enter', 'Escape', 'End', 'Home', 'ArrowLeft', ' ', 'f', '1']) await students[0].key(key);
  await new Promise(resolve => setTimeout(resolve, 500));
  check(JSON.stringify(await placeOf(teacher)) === JSON.stringify(asked), `a student's keys moved the teacher to ${await teacher.eval(PLACE)}`);
  check(JSON.stringify(await placeOf(students[0])) === JSON.stringify(asked), `a student's keys moved the student to ${await students[0].eval(PLACE)}`);
  check(await students[0].eval('!document.fullscreenElement'), 'a student\'s f presents');

  // Ask the class: each student answers, by key, by a tap, by a click.
  await teacher.clickOn('#room-ask');
  for (const b of students) check(await b.until(`document.querySelectorAll('#class-choices button').length === 4`), 'a student is not asked');
  const right = await teacher.eval('clipdemoPage.step().ask.answers.findIndex(a => a.value === clipdemoPage.step().ask.right)');
  const wrong = (right + 1) % 4;
  const given = [right, wrong, right];
  check(await teacher.until(`document.getElementById('room-count').textContent === '0 of 3 answered'`),
        `asked, the teacher sees "${await text(teacher, 'room-count')}"`);
  // While the class answers, the teacher's page gives no answer of its own,
  // which the students' would show, nor asks the question again as new.
  await teacher.key(String(right + 1));
  await new Promise(resolve => setTimeout(resolve, 300));
  check(await teacher.eval(`!(clipdemoPage.state.answers && '${asked.ask}' in clipdemoPage.state.answers.given)`),
        'the teacher\'s key answered the question the class is answering');
  check(await teacher.eval(`document.getElementById('room-ask').disabled`), 'Ask the class is offered at the question asked');
  await students[0].key(String(given[0] + 1));
  const [x, y] = await students[1].eval(`(() => {
    const r = document.querySelectorAll('#class-choices button')[${given[1]}].getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  })()`);
  await students[1].touch(x, y);
  await students[2].clickOn(`#class-choices button:nth-child(${wrong + 1})`);
  await students[2].clickOn(`#class-choices button:nth-child(${given[2] + 1})`);  // changed before the reveal
  for (const [k, b] of students.entries()) {
    check(await b.until(`document.querySelector('#class-choices [aria-pressed="true"]') === document.querySelectorAll('#class-choices button')[${given[k]}]`),
          `student ${k + 1}'s answer is not marked as theirs`);
  }
  check(await teacher.until(`document.getElementById('room-count').textContent === '3 of 3 answered'`),
        `the teacher sees "${await text(teacher, 'room-count')}", not "3 of 3 answered"`);
  check(await teacher.eval(`document.getElementById('room-spread').hidden`), 'the teacher sees the spread before the reveal');
  const targets = await students[1].eval(`[...document.querySelectorAll('#class-choices button')].map(b => b.getBoundingClientRect()).map(r => Math.min(r.width, r.height))`);
  check(Math.min(...targets) >= 44, `a phone's answers are ${targets.join(', ')} CSS pixels across`);
  if (shots) fs.writeFileSync(path.join(shots, 'classroom-phone-asked.png'), await students[1].screenshot());

  // Reveal: the spread and the right answer, each student's own marked;
  // the teacher's page shows the program's answer, and the students' too.
  await teacher.clickOn('#room-reveal');
  check(await teacher.until(`document.querySelectorAll('#room-spread li').length === 4`), 'the teacher sees no spread');
  const counts = await teacher.eval(`[...document.querySelectorAll('#room-spread .count')].map(c => Number(c.textContent))`);
  const want = [0, 0, 0, 0];
  for (const g of given) want[g]++;
  check(JSON.stringify(counts) === JSON.stringify(want), `the spread is ${counts}, not ${want}`);
  check(await teacher.eval(`[...document.querySelectorAll('#room-spread li')].findIndex(li => li.classList.contains('right'))`) === right,
        'the spread marks another answer right');
  check(await teacher.until(`clipdemoPage.state.answers && '${asked.ask}' in clipdemoPage.state.answers.given`), 'the teacher\'s page does not show the answer');
  for (const [k, b] of students.entries()) {
    const said = given[k] === right ? /: right\.$/ : /: not right\. The right answer: /;
    check(await b.until(`${said}.test(document.getElementById('class-said').textContent)`),
          `student ${k + 1} is told "${await text(b, 'class-said')}"`);
    check(await b.until(`document.querySelectorAll('#class-spread li').length === 4 &&
                         document.querySelector('#class-spread li.yours') === document.querySelectorAll('#class-spread li')[${given[k]}]`),
          `student ${k + 1} sees no spread with their own answer`);
    check(await b.until(`clipdemoPage.state.answers && '${asked.ask}' in clipdemoPage.state.answers.given`), `student ${k + 1} is not shown the answer`);
  }
  if (shots) fs.writeFileSync(path.join(shots, 'classroom-phone-revealed.png'), await students[1].screenshot());

  // Present at 1920 x 1080: the QR code, the room and the spread beside the picture.
  await teacher.key('f');
  if (check(await teacher.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), 'f does not present')) {
    await new Promise(resolve => setTimeout(resolve, 300));
    const out = await outside(teacher, ['#frame', '#caption', '#room-qr', '#room-code', '#room-spread', '#room-count', '#room-reveal', '#present-forward']);
    check(!out.length, `in Present ${out.join(', ')} lie outside the screen`);
    if (shots) fs.writeFileSync(path.join(shots, 'classroom-present-1920x1080.png'), await teacher.screenshot());
    // The QR code as large as the screen, for the back row, and back.
    const qr = async () => teacher.eval(`document.getElementById('room-qr').getBoundingClientRect().height`);
    await teacher.clickOn('#room-large');
    check(await qr() >= 0.8 * 1080, `the QR code shown large is ${await qr()} CSS pixels high`);
    if (shots) fs.writeFileSync(path.join(shots, 'classroom-present-qr.png'), await teacher.screenshot());
    await teacher.clickOn('#room-large');
    check(await qr() < 300, `the QR code shown large again is ${await qr()} CSS pixels high`);
    await teacher.eval('document.exitFullscreen()');
    await teacher.until('!document.fullscreenElement && document.getElementById("room").parentElement.id === "side"');
  }

  const csv = await results(teacher, 'the results');
  const rows = csv.split('\r\n').filter(Boolean);
  check(rows[0] === 'round,question,address,step,answer,right,student,time' && rows.length === 4,
        `the results are not a header and three rows:\n${csv}`);
  const answers = [];
  for (const row of rows.slice(1)) {
    const [round, question, address, , answer, isRight, student] = fields(row);
    check(round === '1' && question === asked.ask && address.startsWith(askedAt) && isRight === (Number(answer) === right ? '1' : '0'),
          `a row of the results: ${row}`);
    // An id may begin with -, which the CSV keeps from a spreadsheet's formula by a ' before it.
    answers.push([student.replace(/^'-/, '-'), Number(answer)]);
  }
  const ids = await Promise.all(students.map(b => b.eval('clipdemoPage.state.classroom.student')));
  check(JSON.stringify(answers.sort()) === JSON.stringify(ids.map((id, k) => [id, given[k]]).sort()),
        `the results' students and answers are ${JSON.stringify(answers)}, not the students' own`);
  return {csv, asked, right, given};
}

// Another algorithm, followed, by a page loaded anew too, and a question
// answered by typing: the outcode of Cohen-Sutherland's first end, its
// bits. What is no answer is said so and sent to nobody; a field begins
// each round empty.
async function typed(teacher, students, urls) {
  const seeded = new URL(urls.teacher);
  seeded.search = '?algorithm=cohen-sutherland&seed=5&predict';
  await teacher.open(seeded.href);
  await teacher.until('clipdemoPage.pictures >= 1');
  await teacher.key('ArrowRight');  // the segment's first end
  check(await teacher.until('clipdemoPage.step().ask && clipdemoPage.step().ask.kind === "bits"'), 'Cohen-Sutherland asks no outcode first');
  // A student's page loaded anew, at the students' address without the
  // teacher's modes, takes them with the teacher's run.
  await students[2].open(urls.students);
  if (!check(await followed(teacher, students, 'Cohen-Sutherland') !== null, 'the students do not follow another algorithm')) return;
  await teacher.clickOn('#room-ask');
  for (const b of students) check(await b.until(`!document.getElementById('class-count').hidden && document.getElementById('class-number').value === ''`), 'a student is not asked to type bits in an empty field');
  const bits = await teacher.eval('clipdemoPage.step().ask.right'), field = students[0];
  await field.clickOn('#class-number');
  for (const c of '10') await field.key(c);
  await field.key('Enter');
  check(await field.until(`/^That is no answer: type 4 bits/.test(document.getElementById('class-said').textContent)`),
        `two bits are not said to be no answer: "${await text(field, 'class-said')}"`);
  await field.eval(`document.getElementById('class-number').value = ''`);
  for (const c of bits) await field.key(c);
  await field.key('Enter');
  check(await teacher.until(`document.getElementById('room-count').textContent === '1 of 3 answered'`),
        `typed bits: the teacher sees "${await text(teacher, 'room-count')}"`);
  check(await field.until(`document.getElementById('class-said').textContent.startsWith('Your answer: ${bits}.')`),
        `typed bits: the student is told "${await text(field, 'class-said')}"`);
}

async function main() {
  fs.mkdirSync(downloads);
  let run = serve(exe, '127.0.0.1:0', db);
  const urls = await run.urls;
  code = urls.students.slice(urls.students.lastIndexOf('/') + 1);
  const listen = new URL(urls.students).host;
  const teacher = await Chromium.launch({width: 1920, height: 1080});
  const students = [];
  for (let k = 0; k < 3; ++k) students.push(await Chromium.launch({width: 390, height: 844, scale: 2}));
  const everyone = [teacher, ...students];
  const errors = [];
  everyone.forEach((b, k) => b.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') errors.push(`${k ? `student ${k}` : 'teacher'}: ${params.exceptionDetails.exception ? params.exceptionDetails.exception.description : params.exceptionDetails.text}`);
  }));
  try {
    await teacher.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const before = await lesson(teacher, students, urls);

    // kill -9 and a new start on the same database and address: the tabs
    // join again by themselves, each where it was with its answers.
    run.server.kill('SIGKILL');
    check(await run.exited === 'SIGKILL', 'the server outlived kill -9');
    for (const b of everyone) check(await b.until(`clipdemoPage.state.classroom.link === 'waiting'`), 'a tab does not see the room gone');
    check(/lost/.test(await text(teacher, 'room-link')), `the teacher's page says "${await text(teacher, 'room-link')}" of the room gone`);
    run = serve(exe, listen, db);
    const again = await run.urls;
    check(again.teacher === urls.teacher && again.students === urls.students, `a new start prints ${JSON.stringify(again)}, not ${JSON.stringify(urls)}`);
    for (const b of everyone) check(await b.until(inRoom, 30000), 'a tab does not join the room again');
    check(await teacher.until(`document.getElementById('room-here').textContent === '3 students here'`),
          `joined again, the teacher's page says "${await text(teacher, 'room-here')}"`);
    for (const [k, b] of students.entries()) {
      check(await b.until(`document.querySelector('#class-spread li.yours') === document.querySelectorAll('#class-spread li')[${before.given[k]}]`),
            `joined again, student ${k + 1} has not their answer`);
    }
    check(await results(teacher, 'the results after kill -9') === before.csv, 'the results after kill -9 differ');

    // Ask again: a second round, apart from the first.
    await teacher.clickOn('#room-again');
    check(await teacher.until(`document.getElementById('room-question').textContent === '${before.asked.ask}, round 2'`),
          `asked again, the teacher's page says "${await text(teacher, 'room-question')}"`);
    for (const b of students) check(await b.until(`document.querySelectorAll('#class-choices button').length === 4`), 'a student is not asked again');
    await students[1].key(String(before.right + 1));
    check(await teacher.until(`document.getElementById('room-count').textContent === '1 of 3 answered'`),
          `the second round: the teacher sees "${await text(teacher, 'room-count')}"`);
    await teacher.clickOn('#room-reveal');
    check(await students[1].until(`/: right\\.$/.test(document.getElementById('class-said').textContent)`),
          `the second round: student 2 is told "${await text(students[1], 'class-said')}"`);
    check(await students[0].until(`/^You did not answer/.test(document.getElementById('class-said').textContent)`),
          `the second round: student 1 is told "${await text(students[0], 'class-said')}"`);
    const rows = (await results(teacher, 'the second round')).split('\r\n').filter(Boolean);
    check(rows.length === 5 && rows.slice(1, 4).every(r => r.startsWith('1,')) && rows[4].startsWith('2,') && rows[4].includes(`,${before.right},1,`),
          `the results of two rounds:\n${rows.join('\n')}`);
    // Another polygon: its first question has the name of the one asked,
    // and is another, to be asked anew, the spread of the other put away.
    await nextPolygon(teacher);
    check(await teacher.until(`clipdemoPage.step().ask && clipdemoPage.step().ask.name === '${before.asked.ask}'`),
          `another polygon begins at ${await teacher.eval(PLACE)}`);
    check(await teacher.eval(`!document.getElementById('room-ask').disabled && document.getElementById('room-spread').hidden`),
          'another polygon\'s question of the same name is taken for the one asked');
    await typed(teacher, students, urls);
    check(errors.length === 0, `the pages threw: ${errors.join('; ')}`);
  } finally {
    for (const b of everyone) await b.close();
    await stop(run, check);
    fs.rmSync(tmp, {recursive: true, force: true});
  }
  console.log(failures ? `${failures} failed` : 'a class in the browsers: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch(e => {
  console.log(`FAIL: ${e.stack}`);
  process.exit(1);
});
