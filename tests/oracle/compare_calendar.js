// Compares calendar_dump's answers with lunar-javascript (the EightChar of
// sect 1, where the day changes at 23:00; the zodiac by the exact 立春).
//   node compare_calendar.js <oracle folder> <tolerated.txt> <answers>
// Exit 1 on any disagreement that tolerated.txt does not list (or lists under
// a category that does not apply); stale tolerated lines are only reported.
'use strict';
const fs = require('fs');
const path = require('path');

const [oracleDir, toleratedPath, answersPath] = process.argv.slice(2);
const { Solar } = require(path.join(oracleDir, 'node_modules', 'lunar-javascript'));

const pad = (n, w = 2) => String(n).padStart(w, '0');
// Whole hours are keyed "HH", the minute cases "HH:MM".
const key = (y, m, d, h, mi, field) =>
  `${pad(y, 4)}-${pad(m)}-${pad(d)} ${pad(h)}${mi ? ':' + pad(mi) : ''} ${field}`;
const utcSeconds = (y, m, d, h, mi = 0, s = 0) => Date.UTC(y, m - 1, d, h, mi, s) / 1000;

// The oracle's answers in the dump's field order.
function oracle(y, m, d, h, mi) {
  const lunar = Solar.fromYmdHms(y, m, d, h, mi, 0).getLunar();
  const eight = lunar.getEightChar();
  eight.setSect(1);
  const month = lunar.getMonth();
  return {
    'year-pillar': eight.getYear(),
    'month-pillar': eight.getMonth(),
    'day-pillar': eight.getDay(),
    'hour-pillar': eight.getTime(),
    nayin: [eight.getYearNaYin(), eight.getMonthNaYin(), eight.getDayNaYin(), eight.getTimeNaYin()].join(' '),
    animal: lunar.getYearShengXiaoExact(),
    lunar: `${lunar.getYear()} ${Math.abs(month)} ${lunar.getDay()} ${month < 0 ? 1 : 0}`,
  };
}

const jieInstants = [];
const disagreements = new Map();  // key -> text
let cases = 0;
for (const line of fs.readFileSync(answersPath, 'utf8').split('\n')) {
  if (!line) continue;
  const cols = line.split('\t');
  if (cols[0] === 'term') {
    const [y, m, d, h, mi, s] = cols[1].split(' ').map(Number);
    jieInstants.push(utcSeconds(y, m, d, h, mi, s));
    continue;
  }
  let [y, m, d, h, mi] = cols[1].split(' ').map(Number);
  mi = mi || 0;
  const pillars = cols[2].split(' ');
  const ours = {
    'year-pillar': pillars[0],
    'month-pillar': pillars[1],
    'day-pillar': pillars[2],
    'hour-pillar': pillars[3],
    nayin: cols[3],
    animal: cols[4],
    lunar: cols[5],
  };
  const theirs = oracle(y, m, d, h, mi);
  ++cases;
  for (const field of Object.keys(ours)) {
    if (ours[field] !== theirs[field]) {
      disagreements.set(key(y, m, d, h, mi, field), `${cols[0]}: ours ${ours[field]}, oracle ${theirs[field]}`);
    }
  }
}

// A tolerated line: date hour field category reason...
const tolerated = new Map();
for (const raw of fs.readFileSync(toleratedPath, 'utf8').split('\n')) {
  const line = raw.trim();
  if (!line || line.startsWith('#')) continue;
  const [date, hour, field, category] = line.split(/\s+/);
  tolerated.set(`${date} ${hour} ${field}`, category);
}

function categoryApplies(k, category) {
  const [date, time] = k.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const [hour, minute = 0] = time.split(':').map(Number);
  const moment = utcSeconds(y, m, d, hour, minute);
  if (category === 'jie-near-hour') return jieInstants.some((t) => Math.abs(t - moment) <= 60);
  if (category === 'jie-near-minute') return time.includes(':') && jieInstants.some((t) => Math.abs(t - moment) <= 5);
  if (category === 'beijing-mean-time') return y < 1929;
  return false;
}

let failures = 0;
let accepted = 0;
for (const [k, text] of [...disagreements].sort()) {
  const category = tolerated.get(k);
  if (category && categoryApplies(k, category)) {
    ++accepted;
    continue;
  }
  ++failures;
  console.log(`${category ? 'WRONG CATEGORY ' + category : 'UNLISTED'} ${k}  ${text}`);
}
for (const k of tolerated.keys()) {
  if (!disagreements.has(k)) console.log(`note: tolerated case no longer differs: ${k}`);
}
console.log(`${cases} date-hours compared, ${disagreements.size} disagreements, ${accepted} tolerated, ${failures} failing`);
process.exit(failures ? 1 : 0);
