#!/usr/bin/env python3
"""Tables of cases for the line-fitting rules of generate.py: when a line
lends a pair to a name (segmentation, particles, denial, mourning) and
which poems are of an unfit kind by their own words. Small made-up lines
and a fixture word list, so a case shows its rule and nothing else.

    python3 tools/poetry/test_generate.py
"""
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate  # noqa: E402

# Frequencies as the jieba list would give them, for the fixture lines only.
VOCABULARY = {
    "明月": 900, "高楼": 300, "远山": 400, "青松": 300, "山青": 8, "清风": 800, "风来": 40,
    "浩然之气": 60, "浩然": 40, "之气": 10, "春水": 200, "水长": 30, "长流": 900, "碧水": 90,
    "清和": 30, "青山": 700, "白云": 600, "照": 500, "来": 900, "向": 900, "东": 800, "流": 700,
}
LEXICON = {"明月": (900, "n"), "清风": (800, "n"), "浩然": (40, "n"), "春水": (200, "n"), "清和": (30, "n"),
           "青山": (700, "n"), "白云": (600, "n"), "碧水": (90, "n"), "山青": (20, "n"), "水长": (30, "n")}


def fits(clause, pair):
    i = clause.index(pair)
    cut = generate.Segmenter(VOCABULARY).cut(clause)
    return generate.fits(clause, i, cut, LEXICON, (), VOCABULARY)


class Segmentation(unittest.TestCase):
    def test_a_line_lends_a_pair_only_as_one_of_its_words(self):
        cases = [
            ("明月照高楼", "明月", True, "the pair is a segment of its own"),
            ("清风来", "清风", True, "a much weaker neighbour word (风来) does not pull 风 away"),
            ("浩然之气", "浩然", True, "inside a longer segment, and a name word itself"),
            ("远山青松", "山青", False, "山 belongs to 远山, 青 to 青松: cut across two words"),
            ("春水长流", "水长", False, "长 is glued to 流 in a far more probable word"),
            ("春水向东流", "春水", True, "a segment of its own"),
            ("浩然之气", "然之", False, "no word of the lexicon"),
            ("白云兮青山", "云兮", False, "a particle makes no word"),
        ]
        for clause, pair, want, why in cases:
            with self.subTest(clause=clause, pair=pair, why=why):
                self.assertEqual(fits(clause, pair), want)

    def test_a_line_that_denies_or_mourns_the_pair_lends_nothing(self):
        cases = [
            ("不见青山", "青山", False, "denied"),
            ("明月无清风", "清风", False, "denied before the pair"),
            ("莫不清和", "清和", True, "a double negative praises it"),
            ("泪洒青山", "青山", False, "mourning in the line"),
            ("青山白云", "白云", True, "nothing denies it"),
            ("云掩青山", "青山", False, "hidden"),
            ("清风满酒杯", "清风", False, "the line is about wine"),
        ]
        for clause, pair, want, why in cases:
            with self.subTest(clause=clause, why=why):
                self.assertEqual(fits(clause, pair), want)

    def test_a_pair_across_the_pause_or_beside_its_double_is_no_word_of_the_line(self):
        cases = [
            ("月山青照水", "山青", False, "five characters pause after the second: 月山|青照水"),
            ("高楼明月照", "明月", True, "after the pause"),
            ("明月照高楼", "明月", True, "before the pause"),
            ("月照来山青下水", "山青", False, "seven characters pause after the fourth"),
            ("远望来去山青水", "山青", True, "after the pause of seven"),
            ("青山白白云", "白云", False, "白 stands with its double"),
            ("明月明月", "明月", True, "a repeated pair is no doubled character"),
        ]
        for clause, pair, want, why in cases:
            with self.subTest(clause=clause, why=why):
                self.assertEqual(fits(clause, pair), want)

    def test_a_word_of_the_old_language_counts_unless_todays_lists_know_it_otherwise(self):
        lexicon = dict(LEXICON, 国家=(9000, "p"))
        ancient = {"攸同", "国家"}
        # The corpus's word-like pairs join the word list, as main() does.
        vocabulary = dict(VOCABULARY, 攸同=generate.CORPUS_WORD_FREQUENCY, 国家=9000)
        for clause, pair, want in [("四方攸同", "攸同", True), ("国家为只", "国家", False)]:
            with self.subTest(clause=clause):
                i = clause.index(pair)
                cut = generate.Segmenter(vocabulary).cut(clause)
                self.assertEqual(generate.fits(clause, i, cut, lexicon, ancient, vocabulary), want)

    def test_a_pair_that_begins_a_place_name_or_holds_a_particle_is_no_word_of_the_line(self):
        cases = [
            ("回首明月县", "明月", False, "a county's name: 县 follows the pair"),
            ("谁登明月楼", "明月", False, "a building's name"),
            ("白云明月楼上看", "明月", False, "a building's name, even across the pause of seven"),
            ("明月照高楼", "明月", True, "楼 is the line's next word, not the pair's"),
            ("远望明月山", "明月", False, "a mountain named by the pair, on its side of the pause"),
            ("明月山中照", "明月", True, "five characters pause after 明月: 山中 is the next word"),
        ]
        for clause, pair, want, why in cases:
            with self.subTest(clause=clause, why=why):
                self.assertEqual(fits(clause, pair), want)
        ancient = {"维清", "斯清", "清和"}
        vocabulary = dict(VOCABULARY, 维清=50, 斯清=50)
        for clause, pair, want, why in [("维清缉熙", "维清", False, "维 is a particle of 诗经"),
                                        ("斯清且和", "斯清", False, "斯 is grammar, and no word list knows 斯清"),
                                        ("莫不清和", "清和", True, "a word of the lexicon")]:
            with self.subTest(clause=clause, why=why):
                i = clause.index(pair)
                cut = generate.Segmenter(vocabulary).cut(clause)
                self.assertEqual(generate.fits(clause, i, cut, LEXICON, ancient, vocabulary), want)

    def test_weapons_lend_no_name(self):
        lexicon = dict(LEXICON, 甲兵=(50, "n"))
        vocabulary = dict(VOCABULARY, 甲兵=50)
        for clause, pair, want, why in [("修我甲兵", "甲兵", False, "the pair is a weapon"),
                                        ("清风执戟来", "清风", False, "the line wields a weapon"),
                                        ("清风来", "清风", True, "no weapon")]:
            with self.subTest(clause=clause, why=why):
                i = clause.index(pair)
                cut = generate.Segmenter(vocabulary).cut(clause)
                self.assertEqual(generate.fits(clause, i, cut, lexicon, (), vocabulary), want)

    def test_a_term_of_an_unfit_kind_lends_nothing(self):
        vocabulary = dict(VOCABULARY, 法身=100)
        lexicon = dict(LEXICON, 法身=(100, "n"))
        cut = generate.Segmenter(vocabulary).cut("法身常住")
        self.assertTrue(generate.fits("法身常住", 0, cut, lexicon, (), vocabulary))
        self.assertFalse(generate.fits("法身常住", 0, cut, lexicon, (), vocabulary, unfit_terms={"法身"}))

    def test_the_cut_is_the_most_probable_one(self):
        cut = generate.Segmenter(VOCABULARY).cut("春水长流")
        self.assertEqual([("春水长流")[a:b] for a, b in cut], ["春水", "长流"])


class UnfitPoems(unittest.TestCase):
    def test_a_poem_is_of_a_kind_by_its_own_words(self):
        kinds = generate.unfit_vocabulary()
        cases = [
            ("炉中炼汞铅鼎内结金液还丹成", "炼丹"),
            ("佛性本无相禅心即法身僧来问偈", "佛偈"),
            ("哭君泪满衣孤坟草又青魂归何处", "哀悼"),
            ("荐牲陈俎豆笾神主降神祭于宗庙", "祭祀"),
            ("卦成六爻定问卜知吉凶", "占卜"),
            ("服之百病消此药治心脉", "医药"),
            # One word of a kind is no mark: a landscape with a red maple.
            ("丹枫映碧水白鹭下青山秋色满江天归舟向晚还", None),
            ("一僧归古寺钟声落远山明月照松间", None),
            ("愁思满怀抱悲来泣涕涟", "怨叹"),
            ("圣主临宸极皇恩遍万方", "颂圣"),
            # One sad word in a landscape is no lament.
            ("白云愁远岫青山隔暮烟春水向东流", None),
        ]
        for text, kind in cases:
            with self.subTest(text=text):
                self.assertEqual(generate.unfit_kind(text, kinds), kind)

    def test_a_line_takes_the_mood_of_its_neighbours_and_its_poem(self):
        kinds = generate.unfit_vocabulary()
        landscape = ["明月照高楼", "清风来远山", "春水向东流", "白云出青山", "碧水绕孤城"]
        cases = [
            ("山居", landscape, 2, False, "nothing sad near the line"),
            ("山居", ["愁思满怀抱", "清风来远山", "春水向东流", "泣涕下沾衣", "碧水绕孤城"], 2, True,
             "two sad words within two clauses of it"),
            ("山居", ["愁思满怀抱", "清风来远山", "春水向东流", "白云出青山", "碧水绕孤城"], 4, False,
             "a sad word four clauses away"),
            ("寄同病者", landscape, 2, True, "the title says the whole poem is about illness"),
        ]
        for title, clauses, k, sad, why in cases:
            with self.subTest(why=why):
                near, _ = generate.line_mood(title, clauses, k, kinds)
                self.assertEqual(near >= generate.MOOD_HITS, sad)
        lament = {"title": "秋日", "lines": ["愁思满怀抱，清风来远山。春水向东流，泣涕下沾衣。忧心如醉酲，白云出青山。"]}
        calm = {"title": "秋日", "lines": ["明月照高楼，清风来远山。春水向东流，白云出青山。碧水绕孤城，愁云满远山。"]}
        drinking = {"title": "春日", "lines": ["金杯对明月，美酒醉清风。春水向东流，举觞邀白云。"]}
        self.assertTrue(generate.lament(lament, kinds))
        self.assertFalse(generate.lament(calm, kinds))
        self.assertTrue(generate.lament(drinking, kinds))
        # A title names what a poem is about, a 宋词's names only its tune.
        tavern = {"title": "过酒家", "collection": "唐诗", "lines": ["竹叶满金杯，清风来远山。春水向东流，白云出青山。"]}
        self.assertTrue(generate.lament(tavern, kinds))
        self.assertFalse(generate.lament(dict(tavern, title="醉蓬莱", collection="宋词"), kinds))

    def test_a_title_marker_makes_a_poem_unfit_whatever_its_words(self):
        markers = generate.unfit_markers()
        poem = {"title": "挽某公", "lines": ["明月照高楼"]}
        self.assertTrue(generate.unfit_poem(poem, markers))
        poem = {"title": "山居", "lines": ["明月照高楼"]}
        self.assertFalse(generate.unfit_poem(poem, markers, generate.unfit_vocabulary()))
        # Verse written to the emperor's order or at a feast praises the
        # throne or the table, not a child.
        for title in ("奉和圣制春日", "侍宴应制", "九日筵上作"):
            with self.subTest(title=title):
                self.assertTrue(generate.unfit_poem({"title": title, "lines": ["明月照高楼"]}, markers))
        # A hymn of 诗经 is named by its decade (清庙之什); its part (周颂) marks it.
        hymn = {"title": "清庙之什·烈文", "heading": "周颂", "lines": ["明月照高楼"]}
        self.assertTrue(generate.unfit_poem(hymn, markers))
        self.assertFalse(generate.unfit_poem(dict(hymn, heading="小雅"), markers))

    def test_an_author_of_mostly_unfit_verse_lends_nothing(self):
        kinds = generate.unfit_vocabulary()
        gatha = "佛性本无相禅心即法身僧来问偈"
        landscape = "明月照高楼清风来远山"
        markers = [("偈", "佛家的偈语")]
        poem = lambda author, title, text: {"title": title, "author": author, "lines": [text]}
        poems = ([poem("甲", "山居", gatha)] * 3 + [poem("甲", "山居", landscape)] * 3
                 + [poem("乙", "山居", gatha)] + [poem("乙", "山居", landscape)] * 4
                 + [poem("丙", "山居", gatha)] * 4
                 + [poem("丁", "山居", gatha)] * 10 + [poem("丁", "山居", landscape)] * 90
                 + [poem("戊", "示众偈", landscape)] * 3 + [poem("戊", "山居", landscape)] * 2
                 + [poem("己", "山居", gatha)] * 5 + [poem("己", "山居", landscape)] * 195)
        # 甲: half its poems; 丁: ten by their words; 戊: most by their titles.
        # 乙: one in five; 丙: too few poems to judge; 己: five in two hundred.
        self.assertEqual(generate.unfit_authors(poems, markers, kinds), {"甲", "丁", "戊"})
        # A poet of many laments keeps the verse of his other moods.
        lament = "愁思满怀抱悲来泣涕涟"
        mourner = [poem("庚", "秋夜", lament)] * 12 + [poem("庚", "山居", landscape)] * 3
        self.assertEqual(generate.unfit_authors(mourner, markers, kinds), set())
        self.assertTrue(generate.unfit_poem(mourner[0], markers, kinds))


if __name__ == "__main__":
    unittest.main()
