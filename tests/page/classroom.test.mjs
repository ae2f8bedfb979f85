// The classroom's pure parts: the room an address names, the follow address
// there and back, the step it names among a mode's steps, a Predict
// question as the class is asked it and its answers back, and the room as
// the page takes what the server tells: fed the messages of the real
// clipdemo --serve (the program in CLIPDEMO_PROGRAM, as page_parts_test.sh
// names it) through a WebSocket client of the test's own, a teacher and two
// students, one of whom comes back.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {
  againMessage, answerMessage, answered, answering, askMessage, classQuestion, followMessage, givenOf, hello, isRight, labelOf,
  newRoom, resultsMessage, revealMessage, rightOf, roomOf, roundOf, sentOf, spreadRows, take, typedAnswer,
} from '../../web/classroom/room.js';
import {MOST_ADDRESS, answersAt, followAddress, modesOf, placeIn, queryOf, readFollow, sameRun} from '../../web/classroom/follow.js';
import {argumentsOf} from '../../web/model/address.js';
import {countSaid, hereSaid, verdictSaid} from '../../web/classroom/words.js';

// Predict questions of the three kinds, as an algorithm's asking makes them.
const CHOICE = {
  name: 'top 3', kind: 'choice', right: 'leaves',
  answers: ['inside', 'outside', 'leaves', 'enters'].map((value, k) => ({value, label: `${k + 1} ${value}`})),
};
const TIED = {...CHOICE, name: 'segment 1 t_enter', right: 'left', accepted: ['left', 'top'],
  answers: ['start', 'left', 'top'].map((value, k) => ({value, label: `${k + 1} ${value}`}))};
const COUNT = {name: 'right', kind: 'number', right: 5};
const BITS = {name: 'segment 2 1 end 1', kind: 'bits', bits: 4, right: '0101'};

test('the room of an address: its code last in /room/, the key in the fragment', () => {
  const cases = [
    ['/room/HJKMNP', '', {code: 'HJKMNP', key: null}, 'a student\'s'],
    ['/room/hjkmnp', '#key=3f0c9a', {code: 'hjkmnp', key: '3f0c9a'}, 'any case; the teacher\'s'],
    ['/room/HJKMNP', '#a=1&key=ab&b=2', {code: 'HJKMNP', key: 'ab'}, 'the key among other names'],
    ['/room/HJKMNP', '#nokey=ab', {code: 'HJKMNP', key: null}, 'another name'],
    ['/room/HJKMNI', '', null, 'I is none of the code\'s'],
    ['/room/HJKMN', '', null, 'five letters'],
    ['/room/HJKMNP/', '', null, 'not the last segment'],
    ['/x/room/HJKMNP', '', null, 'not /room/'],
    ['/home/me/clipdemo.html', '#key=ab', null, 'a page from disk'],
  ];
  for (const [pathname, hash, room, why] of cases) assert.deepEqual(roomOf(pathname, hash), room, why);
});

test('the follow address: the page\'s address, the question shown and the answers, there and back', () => {
  const cases = [
    ['?seed=3&explain&step=2', null, [], '?seed=3&explain&step=2', 'no question'],
    ['?seed=3&edges&predict&step=1&edge=2', 'top 2', ['inside', 'leaves'],
     '?seed=3&edges&predict&step=1&edge=2&question=top%202&given=inside,leaves', 'a question and answers'],
    ['?polygon=200,100+300,200+250,164&predict', 'right', [5], '?polygon=200,100+300,200+250,164&predict&question=right&given=5', 'a number'],
    ['?polygon=1 2|3^4', null, [], '?polygon=1%202%7C3%5E4', 'what a query does not hold, escaped'],
    ['?text=é%zz%41', null, [], '?text=%C3%A9%25zz%41', 'UTF-8, and a % that escapes nothing'],
    ['', null, [], '', 'nothing at all'],
  ];
  for (const [search, question, given, address, why] of cases) {
    assert.equal(followAddress(search, question, given), address, why);
    const back = readFollow(address);
    assert.equal(back.search, queryOf(search), `${why}: the page's own address`);
    assert.equal(back.place.question, question, `${why}: the question`);
    assert.deepEqual(back.given, given.map(String), `${why}: the answers`);
  }
  assert.deepEqual(readFollow('?seed=3&step=4&edge=2').place, {frame: 3, edge: 2, question: null});
  assert.deepEqual(readFollow('?seed=3').place, {frame: 0, edge: null, question: null}, 'no step: the first picture');
  assert.deepEqual(argumentsOf('?seed=3&question=top%202&given=inside'), ['--seed=3'], 'the names are the page\'s, not the program\'s');
  // Too long with the answers: sent without them; too long without: not at all.
  const long = '?polygon=' + '1,2+'.repeat(600);
  assert.equal(followAddress(long, 'q', ['inside']), null);
  const near = '?p=' + 'x'.repeat(MOST_ADDRESS - 30);
  assert.equal(followAddress(near, 'top 1', Array(10).fill('outside')), near + '&question=top%201');
});

test('the same run of the program, and the modes an address asks for', () => {
  assert.equal(sameRun('?seed=3&step=2&edge=1&predict&edges&explain&pieces&exact', '?seed=3'), true, 'steps and modes apart');
  assert.equal(sameRun('?lesson=u,comb&case=u', '?lesson=u,comb&case=comb'), false, 'a lesson\'s next item');
  assert.equal(sameRun('?seed=3', '?seed=4'), false);
  assert.equal(sameRun('?seed=3', '?seed=3&window=1,2,3,4'), false);
  assert.deepEqual(modesOf('?predict'), {explain: true, edges: true, predict: true, pieces: false, exact: false, rule: 'textbook'}, 'predicting is edge by edge, explained');
  assert.deepEqual(modesOf('?explain&pieces&exact'), {explain: true, edges: false, predict: false, pieces: true, exact: true, rule: 'textbook'});
  assert.equal(modesOf('?predict=exact').rule, 'exact', 'the rule predicting judges by');
});

test('the step a follow address names among a mode\'s steps', () => {
  const e = j => ({j});
  const steps = [
    {frame: 0, edge: null}, {frame: 0, edge: e(1), ask: {name: 'top 1'}}, {frame: 0, edge: e(2), ask: {name: 'top 2 end 1'}},
    {frame: 0, edge: e(2), ask: {name: 'top 2'}}, {frame: 0, edge: null, ask: {name: 'top'}}, {frame: 1, edge: null}, {frame: 1, edge: e(1)},
  ];
  const cases = [
    [{frame: 0, edge: null, question: null}, 0, 'the first picture'],
    [{frame: 0, edge: 2, question: 'top 2'}, 3, 'the second question of an edge'],
    [{frame: 0, edge: null, question: 'top'}, 4, 'a pass\'s question, at the picture before it'],
    [{frame: 1, edge: 1, question: null}, 6, 'an edge that asks nothing'],
    [{frame: 1, edge: null, question: null}, 5, 'the picture, not its pass\'s question'],
    [{frame: 2, edge: null, question: null}, -1, 'not come to yet'],
    [{frame: 0, edge: 3, question: 'top 3'}, -1, 'a question not come to yet'],
  ];
  for (const [place, at, why] of cases) assert.equal(placeIn(steps, place), at, why);
  assert.deepEqual(answersAt([{ask: CHOICE}, {ask: COUNT}, {ask: BITS}], ['leaves', '5']), [[{ask: CHOICE}, 'leaves'], [{ask: COUNT}, 5]],
                   'as far as the answers go, a number a number');
});

test('a Predict question as the class is asked it, and its answers back', () => {
  assert.deepEqual(classQuestion(CHOICE), {question: 'top 3', kind: 'choice', choices: 4});
  assert.deepEqual(classQuestion(COUNT), {question: 'right', kind: 'number'});
  assert.deepEqual(classQuestion(BITS), {question: 'segment 2 1 end 1', kind: 'number'}, 'bits as a number');
  assert.equal(classQuestion({...BITS, bits: 5}), null, 'five bits overflow 9999');
  assert.equal(classQuestion({...CHOICE, answers: CHOICE.answers.slice(0, 1)}), null, 'one choice');
  assert.equal(classQuestion(null), null);
  const cases = [
    [CHOICE, 'enters', 3, '4 enters'], [CHOICE, 'neither', null, null],
    [COUNT, 0, 0, '0'], [COUNT, 9999, 9999, '9999'], [COUNT, 10000, null, null], [COUNT, -1, null, null],
    [BITS, '0101', 101, '0101'], [BITS, '0000', 0, '0000'], [BITS, '101', null, null], [BITS, '0121', null, null],
  ];
  for (const [q, given, sent, label] of cases) {
    assert.equal(sentOf(q, given), sent, `${q.name}: ${given}`);
    if (sent === null) continue;
    assert.equal(givenOf(q, sent), given, `${q.name}: ${sent} back`);
    assert.equal(labelOf(q, classQuestion(q).kind, sent), label, `${q.name}: ${sent} shown`);
  }
  assert.equal(rightOf(CHOICE), 2);
  assert.equal(rightOf(BITS), 101);
  assert.equal(labelOf(null, 'choice', 2), '3', 'a choice not come to: its key');
  for (const [q, text, answer] of [[COUNT, ' 12 ', 12], [COUNT, '12345', null], [COUNT, '1.5', null], [COUNT, '', null],
    [BITS, '0011', 11], [BITS, '11', null], [null, '7', 7]]) {
    assert.equal(typedAnswer(q, text), answer, `typed "${text}"`);
  }
  assert.equal(isRight(TIED, 2, 1), true, 'an answer the question accepts beside the program\'s');
  assert.equal(isRight(TIED, 0, 1), false);
  assert.equal(isRight(null, 1, 1), true, 'without the question, the right one told');
});

test('what the room says: the students, the count, a student\'s verdict', () => {
  assert.equal(hereSaid(1), '1 student here');
  assert.equal(countSaid({count: 3, of: 3}), '3 of 3 answered');
  assert.equal(countSaid({count: null, of: null}), '0 of 0 answered', 'before the first count');
  assert.equal(verdictSaid(null, '3 leaves', false), 'You did not answer. The right answer: 3 leaves.');
  assert.equal(verdictSaid('3 leaves', '3 leaves', true), 'You said 3 leaves: right.');
});

test('messages that do not fit the room as it is change nothing of it', () => {
  let room = newRoom({code: 'HJKMNP', key: 'k'});
  room = take(room, {type: 'welcome', role: 'teacher', room: 'HJKMNP'});
  room = take(room, {type: 'asked', question: 'top 3', kind: 'choice', choices: 4, round: 1});
  for (const stale of [{type: 'answered', question: 'top 2', round: 1, count: 1, of: 1}, {type: 'answered', question: 'top 3', round: 2, count: 1, of: 1},
    {type: 'revealed', question: 'top 2', round: 1, right: 0, spread: [1, 0, 0, 0]}, {type: 'nonsense'}]) {
    assert.equal(take(room, stale), room, JSON.stringify(stale));
  }
  assert.equal(take(room, {type: 'welcome', role: 'teacher', room: 'HJKMNP'}).question, null, 'a welcome begins the telling again');
  const again = take(room, {type: 'asked', question: 'top 3', kind: 'choice', choices: 4, round: 1});
  assert.notEqual(again.question, room.question, 'round 1 of the same label is a new question');
  assert.deepEqual(hello(newRoom({code: 'HJKMNP', key: null}, 'bad id!')), {type: 'hello', role: 'student'}, 'an id the protocol refuses is none');
});

// ---- the real server

const program = process.env.CLIPDEMO_PROGRAM;
const serves = !!program && (() => {
  const help = spawnSync(program, ['--help'], {encoding: 'utf8'}).stdout || '';
  return help.includes('--serve[') && !help.includes('(not built in)');
})();

// A WebSocket client of the server's protocol, from its own Origin: each
// text message parsed, waited for with next().
function open(host, code) {
  return new Promise((resolve, reject) => {
    const s = net.connect(...host.split(':').reverse().map((v, i) => (i ? v : Number(v))));
    const queue = [], waiting = [];
    let buffer = Buffer.alloc(0), upgraded = false;
    const deliver = m => (waiting.length ? waiting.shift()(m) : queue.push(m));
    s.on('connect', () => s.write(`GET /ws/${code} HTTP/1.1\r\nHost: ${host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
      `Sec-WebSocket-Key: ${crypto.randomBytes(16).toString('base64')}\r\nSec-WebSocket-Version: 13\r\nOrigin: http://${host}\r\n\r\n`));
    s.on('error', reject);
    s.on('data', data => {
      buffer = Buffer.concat([buffer, data]);
      if (!upgraded) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        if (!buffer.subarray(0, end).toString().startsWith('HTTP/1.1 101')) return reject(new Error(buffer.toString()));
        upgraded = true;
        buffer = buffer.subarray(end + 4);
        resolve(client);
      }
      while (buffer.length >= 2) {
        let length = buffer[1] & 127, at = 2;
        if (length === 126) [length, at] = [buffer.readUInt16BE(2), 4];
        if (buffer.length < at + length) return;
        const opcode = buffer[0] & 15, payload = buffer.subarray(at, at + length);
        buffer = buffer.subarray(at + length);
        if (opcode === 1) deliver(JSON.parse(payload.toString()));
      }
    });
    const client = {
      send(m) {
        const payload = Buffer.from(JSON.stringify(m)), mask = crypto.randomBytes(4);
        const head = payload.length < 126 ? Buffer.from([0x81, 0x80 | payload.length]) : Buffer.from([0x81, 0xfe, payload.length >> 8, payload.length & 255]);
        s.write(Buffer.concat([head, mask, payload.map((b, i) => b ^ mask[i % 4])]));
      },
      next: () => new Promise(done => (queue.length ? done(queue.shift()) : waiting.push(done))),
      close: () => s.destroy(),
    };
  });
}

// A page's room that takes each message the server sends until one of
// `type` (and `until` true of the room), and returns it.
async function takeUntil(page, type, until = () => true) {
  for (;;) {
    const m = await page.client.next();
    page.room = take(page.room, m);
    if (m.type === type && until(page.room, m)) return m;
  }
}

test('the room as the page takes the real server\'s messages', {skip: !serves && 'no clipdemo --serve in CLIPDEMO_PROGRAM'}, async () => {
  // A page of its own to serve: a build without the page has none beside it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'clipdemo-room-'));
  fs.writeFileSync(`${dir}/page.html`, '<!doctype html><title>room</title>');
  const server = spawn(program, ['--serve=127.0.0.1:0', `--serve-db=${dir}/class.sqlite`, `--serve-page=${dir}/page.html`],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  try {
    const urls = await new Promise((resolve, reject) => {
      let out = '';
      server.stdout.on('data', d => {
        out += d;
        const t = /^teacher: (\S+)$/m.exec(out), s = /^students: (\S+)$/m.exec(out);
        if (t && s) resolve({teacher: new URL(t[1]), students: new URL(s[1])});
      });
      server.on('exit', status => reject(new Error(`the server ended with ${status}`)));
    });
    const host = urls.students.host;
    const join = async (pathname, hash, id = null) => {
      const page = {room: newRoom(roomOf(pathname, hash), id), client: await open(host, roomOf(pathname, hash).code)};
      page.client.send(hello(page.room));
      await takeUntil(page, 'welcome');
      return page;
    };
    const teacher = await join(urls.teacher.pathname, urls.teacher.hash);
    assert.equal(teacher.room.teacher, true);
    const ann = await join(urls.students.pathname, '');
    assert.match(ann.room.student, /^[A-Za-z0-9_-]{1,32}$/, 'the id the server gives');
    const bob = await join(urls.students.pathname, '', 'bob-1');
    assert.equal(bob.room.student, 'bob-1', 'an id of the page\'s own, kept');
    await takeUntil(teacher, 'present', room => room.students === 2);

    // Where the teacher is, through the server as it is: read back alike.
    const address = followAddress('?polygon=200,100+300,200+250,164&edges&predict&step=1&edge=3', 'top 3', ['inside', 'outside']);
    teacher.client.send(followMessage(teacher.room, address));
    for (const page of [ann, bob]) {
      await takeUntil(page, 'follow');
      assert.deepEqual(readFollow(page.room.follow), readFollow(address));
    }

    // A choice: asked, answered, counted, revealed.
    teacher.client.send(askMessage(teacher.room, classQuestion(CHOICE)));
    await takeUntil(teacher, 'answered');
    assert.equal(answering(teacher.room), true);
    for (const page of [ann, bob]) await takeUntil(page, 'asked');
    for (const [page, given] of [[ann, 'leaves'], [bob, 'outside']]) {
      page.client.send(answerMessage(page.room, sentOf(CHOICE, given)));
      page.room = answered(page.room, sentOf(CHOICE, given));
    }
    await takeUntil(teacher, 'answered', room => roundOf(room).count === 2);
    assert.equal(countSaid(roundOf(teacher.room)), '2 of 2 answered');
    teacher.client.send(revealMessage(teacher.room, rightOf(CHOICE)));
    await takeUntil(teacher, 'revealed');
    const rows = spreadRows(CHOICE, teacher.room.question, roundOf(teacher.room));
    assert.deepEqual(rows.map(r => [r.label, r.count, r.right, r.yours]),
                     [['1 inside', 0, false, false], ['2 outside', 1, false, false], ['3 leaves', 1, true, false], ['4 enters', 0, false, false]]);
    await takeUntil(ann, 'revealed');
    assert.deepEqual(spreadRows(CHOICE, ann.room.question, roundOf(ann.room)).map(r => r.yours), [false, false, true, false], 'Ann\'s own');
    assert.equal(answering(ann.room), false);

    // Ann's phone sleeps and comes back: where the class is, with hers.
    ann.client.close();
    const back = await join(urls.students.pathname, '', ann.room.student);
    await takeUntil(back, 'revealed');
    assert.equal(back.room.follow, address);
    assert.equal(roundOf(back.room).yours, 2, 'her answer, told again');
    assert.deepEqual(spreadRows(CHOICE, back.room.question, roundOf(back.room)).map(r => r.yours), [false, false, true, false]);

    // Asked again: a round apart, none answered yet.
    teacher.client.send(againMessage(teacher.room));
    await takeUntil(teacher, 'answered', room => roundOf(room).round === 2);
    assert.deepEqual(teacher.room.question.rounds.map(r => [r.round, !!r.revealed]), [[1, true], [2, false]]);
    await takeUntil(back, 'asked', room => roundOf(room).round === 2);
    assert.equal(roundOf(back.room).yours, null, 'round 2 has none of round 1\'s');

    // A bits question, as a number: its spread shown as bits.
    teacher.client.send(askMessage(teacher.room, classQuestion(BITS)));
    await takeUntil(back, 'asked', room => room.question.label === BITS.name);
    back.client.send(answerMessage(back.room, typedAnswer(BITS, '0101')));
    await takeUntil(teacher, 'answered', room => room.question.label === BITS.name && roundOf(room).count === 1);
    teacher.client.send(revealMessage(teacher.room, rightOf(BITS)));
    await takeUntil(teacher, 'revealed');
    assert.deepEqual(spreadRows(BITS, teacher.room.question, roundOf(teacher.room)).map(r => [r.label, r.count, r.right]), [['0101', 1, true]]);

    teacher.client.send(resultsMessage(teacher.room));
    const {csv} = await takeUntil(teacher, 'results');
    assert.equal(csv.split('\r\n').filter(Boolean).length, 1 + 3, 'a header, two answers of the choice and one of the bits');
    for (const page of [teacher, back, bob]) page.client.close();
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
