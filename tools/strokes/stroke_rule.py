"""The name-numerology stroke convention shared by the grid stroke table and
the report stroke lists: the count of a traditional form with its Kangxi
radical counted in full form (氵 as 水 4, 扌 as 手 4, 艹 as 艸 6, 阝 as 阜 8
or 邑 7, 王 at the side as 玉 5, ...), and the numerals 一 to 十 by value.
"""

NUMERALS = {ch: i + 1 for i, ch in enumerate("一二三四五六七八九十")}


class StrokeRule:
    def __init__(self, unihan, radicals):
        self.rs = unihan["kRSKangXi"]
        self.total = unihan["kTotalStrokes"]
        self.radicals = radicals

    def plain(self, ch):
        """kTotalStrokes of a character as written (first value), or None."""
        value = self.total.get(ch)
        return int(value.split()[0]) if value else None

    def full_form(self, ch):
        """Full-form radical strokes plus residual strokes, or None."""
        value = self.rs.get(ch)
        if not value:
            return None
        radical, residual = value.split()[0].split(".")
        radical = int(radical.rstrip("'"))
        base = self.plain(self.radicals.get(radical, ""))
        if base is None:
            return None
        return base + int(residual)

    def count(self, ch):
        """Numerals by value, every other character by its full form."""
        if ch in NUMERALS:
            return NUMERALS[ch]
        return self.full_form(ch)
