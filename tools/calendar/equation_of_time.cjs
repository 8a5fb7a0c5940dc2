// Prints the equation of time, in seconds, at 04:00 UT (12:00 Beijing) of
// every day of a year, from npm astronomia's full VSOP87 solution: the
// independent check of the short series velmora uses at run time.
//   node equation_of_time.cjs <astronomia package dir> <year>
const base = process.argv[2];
const year = Number(process.argv[3]);
const eqtime = require(base + '/lib/eqtime.cjs');
const planetposition = require(base + '/lib/planetposition.cjs');
const julian = require(base + '/lib/julian.cjs');
const vsop = require(base + '/lib/data/vsop87Bearth.cjs');
const earth = new planetposition.Planet(vsop.default || vsop);
const secondsPerRadian = (180 / Math.PI) * 240;
for (let d = new Date(Date.UTC(year, 0, 1)); d.getUTCFullYear() === year; d.setUTCDate(d.getUTCDate() + 1)) {
  const jd = julian.CalendarGregorianToJD(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate() + 4 / 24);
  const iso = d.toISOString().slice(0, 10);
  console.log(`${iso}\t${(eqtime.e(jd, earth) * secondsPerRadian).toFixed(1)}`);
}
