// Writes the name-reading tables:
//   family_readings.txt  family names (single and compound) with their
//                        surname reading, from pinyin-pro's surname
//                        dictionary, each checked against Unihan;
//   given_readings.txt   every GBK character with a customary reading
//                        (Unihan kMandarin), used for given names.
// Readings are numbered pinyin, "v" for ü, syllables separated by blanks.
//   node generate_readings.mjs <pinyin-pro package dir> <output dir>
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [packageDir, outDir] = process.argv.slice(2);
if (!packageDir || !outDir) {
  console.error('usage: node generate_readings.mjs <pinyin-pro dir> <output dir>');
  process.exit(2);
}
const unicodeDir = process.env.VELMORA_UNICODE_DIR || '/usr/share/unicode';
const pinyinProVersion = JSON.parse(readFileSync(path.join(packageDir, 'package.json'), 'utf8')).version;
const surnameModule = await import(pathToFileURL(path.join(packageDir, 'dist/esm/data/surname.mjs')).href);
const surnames = surnameModule.default;

// Tone-marked vowel -> [plain letter, tone].
const MARKS = {};
for (const [plain, marked] of [['a', 'āáǎà'], ['e', 'ēéěè'], ['i', 'īíǐì'], ['o', 'ōóǒò'], ['u', 'ūúǔù'],
                                ['v', 'ǖǘǚǜ']]) {
  [...marked].forEach((ch, i) => { MARKS[ch] = [plain, i + 1]; });
}

// "zhōng" -> "zhong1"; null for a syllable outside plain Mandarin spelling
// (ê, m̄, ń, …), which the program would not know how to show.
function numbered(syllable) {
  let tone = 5;
  let out = '';
  for (const ch of syllable.normalize('NFC')) {
    if (MARKS[ch]) {
      out += MARKS[ch][0];
      tone = MARKS[ch][1];
    } else if (ch === 'ü') {
      out += 'v';
    } else if (/[a-z]/.test(ch)) {
      out += ch;
    } else {
      return null;
    }
  }
  return out ? out + tone : null;
}

function readUnihan(file, fields) {
  const wanted = new Set(fields);
  const table = Object.fromEntries(fields.map((f) => [f, new Map()]));
  const text = execFileSync('bzcat', [path.join(unicodeDir, file)], { maxBuffer: 1 << 30 }).toString('utf8');
  for (const line of text.split('\n')) {
    if (!line.startsWith('U+')) continue;
    const [code, field, value] = line.split('\t');
    if (wanted.has(field)) table[field].set(String.fromCodePoint(parseInt(code.slice(2), 16)), value);
  }
  return table;
}

function sha256(file) {
  return createHash('sha256').update(readFileSync(path.join(unicodeDir, file))).digest('hex');
}

const readings = readUnihan('Unihan_Readings.txt.bz2',
                            ['kMandarin', 'kHanyuPinyin', 'kXHC1983', 'kTGHZ2013', 'kHanyuPinlu']);
const variants = readUnihan('Unihan_Variants.txt.bz2', ['kTraditionalVariant']);

// Every reading Unihan knows for a character, numbered.
function unihanReadings(ch) {
  const all = new Set();
  for (const field of ['kMandarin', 'kHanyuPinyin', 'kXHC1983', 'kTGHZ2013', 'kHanyuPinlu']) {
    const value = readings[field].get(ch);
    if (!value) continue;
    for (const token of value.split(' ')) {
      const list = token.includes(':') ? token.split(':')[1] : token.replace(/\(\d+\)$/, '');
      for (const s of list.split(',')) {
        const n = numbered(s);
        if (n) all.add(n);
      }
    }
  }
  return all;
}

// GBK's two-byte characters in code order.
const gbk = new TextDecoder('gbk', { fatal: true });
const gbkCharacters = [];
for (let lead = 0x81; lead <= 0xfe; ++lead) {
  for (let trail = 0x40; trail <= 0xfe; ++trail) {
    if (trail === 0x7f) continue;
    let ch;
    try { ch = gbk.decode(new Uint8Array([lead, trail])); } catch { continue; }
    if ([...ch].length === 1 && ch.codePointAt(0) > 0x7f && ch !== '\ufffd') gbkCharacters.push(ch);
  }
}
const inGbk = new Set(gbkCharacters);

// Family names.
const family = new Map();
const disagreements = [];
for (const [name, reading] of Object.entries(surnames)) {
  const chars = [...name];
  const syllables = reading.split(' ').map(numbered);
  if (syllables.length !== chars.length || syllables.includes(null) || !chars.every((c) => inGbk.has(c))) {
    disagreements.push(`${name} ${reading}: skipped (shape or GBK)`);
    continue;
  }
  chars.forEach((c, i) => {
    if (!unihanReadings(c).has(syllables[i])) disagreements.push(`${name} ${reading}: Unihan lacks ${c} ${syllables[i]}`);
  });
  family.set(name, syllables.join(' '));
}
const simplifiedCount = family.size;
// Traditional forms read the same; a form that is already a key keeps its own reading.
for (const [name, reading] of [...family]) {
  const forms = [...name].map((c) => {
    const v = (variants.kTraditionalVariant.get(c) || '').split(' ').filter((u) => u.startsWith('U+'))
      .map((u) => String.fromCodePoint(parseInt(u.slice(2), 16)))
      .filter((t) => t !== c && inGbk.has(t));
    return v.length ? v[0] : c;
  });
  const traditional = forms.join('');
  if (traditional !== name && !family.has(traditional)) family.set(traditional, reading);
}

const byLengthThenCode = (a, b) => {
  const ea = Buffer.from(new TextEncoder().encode(a));
  const eb = Buffer.from(new TextEncoder().encode(b));
  return [...a].length - [...b].length || ea.compare(eb);
};
const familyLines = [...family].sort((x, y) => byLengthThenCode(x[0], y[0])).map(([k, v]) => `${k}\t${v}`);
const compound = [...family.keys()].filter((k) => [...k].length > 1).length;

const sources = `# Sources: pinyin-pro ${pinyinProVersion} (MIT, npm; tarball sha256 ${process.env.PINYIN_PRO_DIGEST || '?'}),\n` +
  `# Unihan 15.0.0 (Unicode licence; Unihan_Readings.txt.bz2 sha256 ${sha256('Unihan_Readings.txt.bz2')},\n` +
  `# Unihan_Variants.txt.bz2 sha256 ${sha256('Unihan_Variants.txt.bz2')}).\n`;

writeFileSync(path.join(outDir, 'family_readings.txt'),
  '# Family names and their reading as a family name: name, tab, numbered pinyin\n' +
  '# ("v" for u-umlaut, 5 for the neutral tone), one syllable per character.\n' +
  '# Written by tools/readings/generate.sh: generated, do not edit.\n' + sources +
  `# ${simplifiedCount} names from pinyin-pro's surname dictionary (${compound} compound entries in all),\n` +
  `# plus their traditional forms; ${disagreements.length} readings not found in Unihan (listed by the generator).\n` +
  familyLines.join('\n') + '\n');

// A name is never read in the neutral tone, which kMandarin gives for a few
// characters by their frequency as suffixes (子 zi): take the character's
// most frequent toned reading instead (kHanyuPinlu), else the first toned
// one of the dictionaries.
let neutralReplaced = 0;
function tonedReading(ch) {
  const pinlu = (readings.kHanyuPinlu.get(ch) || '').split(' ')
    .map((t) => { const m = /^(.*)\((\d+)\)$/.exec(t); return m ? [numbered(m[1]), Number(m[2])] : [null, 0]; })
    .filter(([n]) => n && !n.endsWith('5'))
    .sort((a, b) => b[1] - a[1]);
  if (pinlu.length) return pinlu[0][0];
  for (const field of ['kTGHZ2013', 'kXHC1983', 'kHanyuPinyin']) {
    for (const token of (readings[field].get(ch) || '').split(' ')) {
      for (const s of (token.split(':')[1] || '').split(',')) {
        const n = numbered(s);
        if (n && !n.endsWith('5')) return n;
      }
    }
  }
  return null;
}

let givenCount = 0;
const givenLines = [];
for (const ch of gbkCharacters) {
  const value = readings.kMandarin.get(ch);
  if (!value) continue;
  let n = numbered(value.split(' ')[0]);
  if (!n) continue;
  if (n.endsWith('5')) {
    const toned = tonedReading(ch);
    if (toned) {
      n = toned;
      ++neutralReplaced;
    }
  }
  givenLines.push(`${ch}\t${n}`);
  ++givenCount;
}
writeFileSync(path.join(outDir, 'given_readings.txt'),
  '# Customary reading of each GBK character (Unihan kMandarin, its first value),\n' +
  '# used for given-name characters: character, tab, numbered pinyin. A neutral\n' +
  `# kMandarin reading gives way to the most frequent toned one (${neutralReplaced} characters, 子 zǐ).\n` +
  '# Written by tools/readings/generate.sh: generated, do not edit.\n' + sources +
  givenLines.join('\n') + '\n');

for (const d of disagreements) console.error(`note: ${d}`);
console.log(`family_readings.txt: ${family.size} names (${simplifiedCount} from pinyin-pro); ` +
            `given_readings.txt: ${givenCount} characters of ${gbkCharacters.length}`);
