// How far the solar-term instants of platform/data/solar_terms.txt lie from
// lunar-javascript's, by era; exits 1 when any term is more than the bound
// apart (the two calendars use different Delta T and precession models, so
// a few seconds to a few tens of seconds are expected; minutes are a fault).
//   node term_differences.js <oracle folder> <solar_terms.txt> [bound seconds]
'use strict';
const fs = require('fs');
const path = require('path');

const [oracleDir, termsPath, boundText] = process.argv.slice(2);
const bound = Number(boundText || 60);
const { Solar } = require(path.join(oracleDir, 'node_modules', 'lunar-javascript'));

const seconds = (y, m, d, h, mi, s) => Date.UTC(y, m - 1, d, h, mi, s) / 1000;
const ours = [];
for (const line of fs.readFileSync(termsPath, 'utf8').split('\n')) {
  if (!line || line.startsWith('#')) continue;
  const [date, time] = line.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const [h, mi, s] = time.split(':').map(Number);
  ours.push({ text: `${date} ${time} ${line.split(' ')[3]}`, year: y, t: seconds(y, m, d, h, mi, s) });
}
const first = ours[0].year;
const last = ours[ours.length - 1].year;
const theirs = new Set();
for (let y = first - 1; y <= last + 1; ++y) {
  const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
  for (const solar of Object.values(table)) {
    theirs.add(seconds(solar.getYear(), solar.getMonth(), solar.getDay(), solar.getHour(), solar.getMinute(),
      solar.getSecond()));
  }
}
const sorted = [...theirs].sort((a, b) => a - b);
function nearest(t) {
  let lo = 0;
  let hi = sorted.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sorted[mid] < t) lo = mid + 1; else hi = mid;
  }
  const candidates = [sorted[lo], sorted[lo - 1]].filter((x) => x !== undefined);
  return candidates.reduce((best, x) => (Math.abs(x - t) < Math.abs(best - t) ? x : best));
}
const eras = [[first, 1949], [1950, 1999], [2000, 2049], [2050, last]];
let over = 0;
for (const [from, to] of eras) {
  let max = 0;
  let sum = 0;
  let signed = 0;
  let count = 0;
  let worst = '';
  for (const term of ours) {
    if (term.year < from || term.year > to) continue;
    const diff = term.t - nearest(term.t);  // positive: ours later
    if (Math.abs(diff) > bound) {
      ++over;
      console.log(`OVER ${term.text}: ${diff} s`);
    }
    if (Math.abs(diff) > Math.abs(max)) { max = diff; worst = term.text; }
    sum += Math.abs(diff);
    signed += diff;
    ++count;
  }
  if (count === 0) continue;
  console.log(`terms ${from}-${to}: ${count}, mean |difference| ${(sum / count).toFixed(1)} s, mean ${(signed / count).toFixed(1)} s, ` +
    `largest ${max > 0 ? '+' : ''}${max} s (${worst}; + means ours later)`);
}
process.exit(over ? 1 : 0);
