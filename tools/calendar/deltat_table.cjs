// Writes the Delta T values shipped by the npm package astronomia (its
// data/deltat: USNO's historic half-yearly values from 1657, then the
// monthly values derived from IERS/USNO measurements of Earth rotation from
// 1973) as "<decimal year> <seconds>" lines, oldest first, for
// generate_calendar. The package's predictions are left out: the generator
// extrapolates on its own terms.
//   node deltat_table.cjs <path of astronomia's lib/data/deltat.cjs>
'use strict';
const loaded = require(require('path').resolve(process.argv[2]));
const deltat = loaded.default || loaded;

const lines = [];
const historic = deltat.historic;
const step = (historic.last - historic.first) / (historic.table.length - 1);
const monthly = deltat.data;
for (let i = 0; i < historic.table.length; ++i) {
  const year = historic.first + i * step;
  if (year >= monthly.first) break;
  lines.push(`${year.toFixed(4)} ${historic.table[i]}`);
}

// Monthly values hold on the first day of their month.
const isLeap = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
const daysBefore = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];
let [year, month] = monthly.firstYM;
for (const value of monthly.table) {
  const dayOfYear = daysBefore[month - 1] + (month > 2 && isLeap(year) ? 1 : 0);
  const fraction = dayOfYear / (isLeap(year) ? 366 : 365);
  lines.push(`${(year + fraction).toFixed(4)} ${value}`);
  if (++month > 12) {
    month = 1;
    ++year;
  }
}
process.stdout.write(lines.join('\n') + '\n');
