#include "platform/pinyin_service.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/gbk.h"
#include "platform/platform_words.h"
#include "platform/surroundings.h"

namespace velmora {

namespace {

// VELMORA_HAN_LATIN names another transliterator, for an ICU whose data
// holds the Han-Latin rules under another name.
struct Transliterators {
  Transliterators() {
    const char* configured = std::getenv("VELMORA_HAN_LATIN");
    const char* id = configured != nullptr && *configured != '\0' ? configured : "Han-Latin";
    UErrorCode status = U_ZERO_ERROR;
    toLatin.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) toLatin.reset();
    if (!toLatin) ReportSurroundingsProblem(words::kNoHanLatin);
    status = U_ZERO_ERROR;
    stripMarks.reset(
        icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) stripMarks.reset();
  }
  std::unique_ptr<icu::Transliterator> toLatin;
  std::unique_ptr<icu::Transliterator> stripMarks;
  std::mutex mutex;  // ICU does not promise concurrent use of one instance
};

Transliterators& Instances() {
  static Transliterators instances;
  return instances;
}

}  // namespace

std::string PinyinService(std::string_view character, int readingNumber) {
  // ICU knows one reading per character: the first.
  if (readingNumber != 1 || GbkCodeIndex(character) < 0) return {};
  const auto utf8 = GbkToUtf8(character);
  if (!utf8) return {};
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(*utf8);
  if (text.countChar32() != 1) return {};
  UErrorCode status = U_ZERO_ERROR;
  if (uscript_getScript(text.char32At(0), &status) != USCRIPT_HAN || U_FAILURE(status)) return {};

  Transliterators& t = Instances();
  if (!t.toLatin) return {};
  std::string out;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    t.toLatin->transliterate(text);
    // Tone-marked letters outside GBK (such as ḿ or ế) lose their mark
    // rather than the whole reading.
    for (int32_t i = 0; i < text.length();) {
      const UChar32 c = text.char32At(i);
      i += U16_LENGTH(c);
      icu::UnicodeString letter(c);
      std::string letterUtf8;
      letter.toUTF8String(letterUtf8);
      auto gbk = Utf8ToGbk(letterUtf8);
      if (!gbk && t.stripMarks) {
        t.stripMarks->transliterate(letter);
        letterUtf8.clear();
        letter.toUTF8String(letterUtf8);
        gbk = Utf8ToGbk(letterUtf8);
      }
      if (gbk) out += *gbk;
    }
  }
  // Han-Latin leaves characters it does not know as they are.
  if (out == character) return {};
  return out;
}

}  // namespace velmora
