#include "platform/text/text_layout.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/text/font_cache.h"
#include "platform/text/text_breaks.h"
#include "platform/text/utf8.h"

namespace Platform {

namespace {

constexpr int kDropped = -1;

struct Char {
  std::size_t begin = 0;  // byte offsets into the text
  std::size_t end = 0;
  char32_t codePoint = 0;
  int face = kDropped;  // index into Shaper::faces_
};

using BreakKind = TextBreaks::Kind;

// ICU's plain line rules allow a break between any two Han or kana characters, which splits
// words ("ストア" over two lines). Japanese lines break between phrases (the breaker's phrase
// rules); Chinese, which has no phrase rules, only where a line break is also a dictionary word
// boundary.
bool BreaksOnWords(const std::string& locale) {
  return locale.starts_with("zh");
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || TextBreaks::IsWhiteSpace(c);
}

bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

// The narrow no-break space (French puts one before ! and ?) is missing from many faces. Drawn
// as a thin space by the face itself, it keeps the text in one face; line breaking still reads
// the original character, so the mark never starts a line. Both are three bytes in UTF-8, so
// byte offsets stay the same.
constexpr char32_t kNarrowNoBreakSpace = 0x202F;
constexpr char32_t kThinSpace = 0x2009;
constexpr std::string_view kThinSpaceUtf8 = "\u2009";

class Shaper {
 public:
  Shaper(const FontAsset& font, std::string_view text, int pixelSize, FontWeight weight)
      : text_(text), glyphText_(text), pixelSize_(pixelSize) {
    faces_.push_back(font.Face(weight));
    TTF_Font* primary = FontCache::Use(faces_[0], pixelSize);
    if (primary != nullptr) {
      ascent_ = TTF_FontAscent(primary);
      lineSkip_ = TTF_FontLineSkip(primary);
      height_ = TTF_FontHeight(primary);
    }
    for (std::size_t i = 0; i < text.size();) {
      std::size_t length = 1;
      const char32_t c = Utf8::Decode(text, i, length);
      if (c == kNarrowNoBreakSpace && primary != nullptr &&
          !TTF_GlyphIsProvided32(primary, kNarrowNoBreakSpace) &&
          TTF_GlyphIsProvided32(primary, kThinSpace)) {
        glyphText_.replace(i, length, kThinSpaceUtf8);
        chars_.push_back({i, i + length, c, 0});
      } else {
        chars_.push_back({i, i + length, c, FaceFor(primary, c, weight)});
      }
      i += length;
    }
  }

  const std::vector<Char>& Chars() const { return chars_; }
  int Ascent() const { return ascent_; }
  int LineSkip() const { return lineSkip_; }
  int FontHeight() const { return height_; }

  // Pixel width of chars [from, to), trailing spaces left out unless `keepSpaces`.
  int Width(std::size_t from, std::size_t to, bool keepSpaces = false) const {
    int width = 0;
    ForEachRun(from, keepSpaces ? to : TrimEnd(from, to),
               [&](int face, const std::string& run) { width += RunWidth(face, run); });
    return width;
  }

  TextLine Line(std::size_t from, std::size_t to) const {
    TextLine line;
    ForEachRun(from, TrimEnd(from, to), [&](int face, const std::string& run) {
      const int w = RunWidth(face, run);
      line.runs.push_back({run, faces_[face], line.width, w});
      line.width += w;
    });
    return line;
  }

  // Appends "…" (or "..." when the face lacks it) to a line.
  void AppendEllipsis(TextLine& line) const {
    TTF_Font* font = FontCache::Use(faces_[0], pixelSize_);
    const std::string mark =
        font != nullptr && TTF_GlyphIsProvided32(font, 0x2026) ? "\u2026" : "...";
    const int w = RunWidth(0, mark);
    line.runs.push_back({mark, faces_[0], line.width, w});
    line.width += w;
  }
  int EllipsisWidth() const {
    TextLine probe;
    AppendEllipsis(probe);
    return probe.width;
  }

  std::size_t TrimEnd(std::size_t from, std::size_t to) const {
    while (to > from && (IsSpace(chars_[to - 1].codePoint) || chars_[to - 1].codePoint == '\n'))
      --to;
    return to;
  }

  // Char index of a byte offset that starts a char (or the end).
  std::size_t IndexOfByte(std::size_t byte) const {
    const auto it = std::lower_bound(chars_.begin(), chars_.end(), byte,
                                     [](const Char& c, std::size_t b) { return c.begin < b; });
    return static_cast<std::size_t>(it - chars_.begin());
  }

  // Break positions (char indices, increasing, ending with `to`) inside chars [from, to).
  std::vector<std::size_t> Breaks(std::size_t from, std::size_t to, BreakKind kind,
                                  const std::string& locale) const {
    std::vector<std::size_t> breaks;
    if (from >= to) return breaks;
    const std::size_t byteFrom = chars_[from].begin;
    const std::size_t byteTo = chars_[to - 1].end;
    for (const std::size_t offset :
         TextBreaks::Find(text_.substr(byteFrom, byteTo - byteFrom), kind, locale)) {
      const std::size_t index = IndexOfByte(byteFrom + offset);
      // Korean wraps between words, not between syllables as ICU's default rules allow.
      const bool insideKoreanWord =
          kind == BreakKind::Line && locale.starts_with("ko") && index > from && index < to &&
          IsHangul(chars_[index - 1].codePoint) && IsHangul(chars_[index].codePoint);
      if (index > from && index < to && !insideKoreanWord &&
          (breaks.empty() || index > breaks.back()))
        breaks.push_back(index);
    }
    if (kind == BreakKind::Line && BreaksOnWords(locale)) {
      const std::vector<std::size_t> words = Breaks(from, to, BreakKind::Word, locale);
      std::erase_if(breaks, [&](std::size_t b) {
        return !std::binary_search(words.begin(), words.end(), b);
      });
    }
    if (breaks.empty() || breaks.back() != to) breaks.push_back(to);
    return breaks;
  }

 private:
  int FaceFor(TTF_Font* primary, char32_t c, FontWeight weight) {
    if (c == '\n' || c == ' ') return 0;
    if (c < 0x20 || c == 0x7F) return kDropped;
    if (primary != nullptr && TTF_GlyphIsProvided32(primary, c)) return 0;
    // Invisible format characters (joiners, variation selectors) are left out unless a face
    // has them; drawn by a face without them they would show as boxes.
    if (TextBreaks::IsDefaultIgnorable(c)) return kDropped;
    const auto fallback = FontCache::FallbackFor(c, weight == FontWeight::Bold);
    if (!fallback) return kDropped;
    const auto found = std::find(faces_.begin(), faces_.end(), *fallback);
    if (found != faces_.end()) return static_cast<int>(found - faces_.begin());
    faces_.push_back(*fallback);
    return static_cast<int>(faces_.size() - 1);
  }

  template <class Fn>
  void ForEachRun(std::size_t from, std::size_t to, Fn fn) const {
    std::string run;
    int face = kDropped;
    for (std::size_t i = from; i < to; ++i) {
      const Char& c = chars_[i];
      if (c.face == kDropped || c.codePoint == '\n') continue;
      if (c.face != face && !run.empty()) {
        fn(face, run);
        run.clear();
      }
      face = c.face;
      run.append(glyphText_, c.begin, c.end - c.begin);
    }
    if (!run.empty()) fn(face, run);
  }

  int RunWidth(int face, const std::string& run) const {
    TTF_Font* font = FontCache::Use(faces_[face], pixelSize_);
    int w = 0, h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, run.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  std::string_view text_;  // what line breaking reads
  std::string glyphText_;  // what is drawn: the text with stand-ins for missing spaces
  int pixelSize_;
  std::vector<FontFace> faces_;
  std::vector<Char> chars_;
  int ascent_ = 0;
  int lineSkip_ = 0;
  int height_ = 0;
};

struct LineSpan {
  std::size_t from, to;
};

// Greedy filling of one paragraph, chars [from, to).
void WrapParagraph(const Shaper& shaper, std::size_t from, std::size_t to, int wrapWidth,
                   const std::string& locale, std::vector<LineSpan>& spans, bool& brokeWords) {
  if (wrapWidth <= 0 || from == to) {
    spans.push_back({from, to});
    return;
  }
  const auto breaks = shaper.Breaks(from, to, BreakKind::Line, locale);
  std::size_t start = from;
  while (start < to) {
    std::size_t end = start;
    for (std::size_t b : breaks) {
      if (b <= start) continue;
      if (shaper.Width(start, b) > wrapWidth) break;
      end = b;
    }
    if (end == start) {
      // The next word alone is wider than the line: split it between characters.
      brokeWords = true;
      const std::size_t wordEnd = *std::upper_bound(breaks.begin(), breaks.end(), start);
      const auto graphemes = shaper.Breaks(start, wordEnd, BreakKind::Character, locale);
      end = graphemes.front();
      for (std::size_t g : graphemes) {
        if (shaper.Width(start, g) > wrapWidth) break;
        end = g;
      }
    }
    spans.push_back({start, end});
    start = end;
  }
}

}  // namespace

TextLayout LayoutText(const FontAsset& font, std::string_view text,
                      const TextLayoutOptions& options) {
  const int pixelSize = std::max(1, options.pixelSize);
  Shaper shaper(font, text, pixelSize, options.weight);
  TextLayout layout;
  layout.pixelSize = pixelSize;
  layout.ascent = shaper.Ascent();
  layout.lineSkip = shaper.LineSkip();
  layout.fontHeight = shaper.FontHeight();
  const auto& chars = shaper.Chars();
  if (chars.empty()) return layout;

  std::vector<LineSpan> spans;
  std::size_t paragraph = 0;
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i].codePoint == '\n') {
      WrapParagraph(shaper, paragraph, i, options.wrapWidth, options.locale, spans,
                    layout.brokeWords);
      paragraph = i + 1;
    }
  }

  std::size_t keep = spans.size();
  if (options.maxHeight > 0 && layout.lineSkip > 0) {
    const int room = options.maxHeight - layout.fontHeight;
    const std::size_t fit = room < 0 ? 1 : static_cast<std::size_t>(room / layout.lineSkip) + 1;
    if (fit < keep) {
      keep = fit;
      layout.truncated = true;
    }
  }
  for (std::size_t i = 0; i < keep; ++i)
    layout.lines.push_back(shaper.Line(spans[i].from, spans[i].to));

  if (options.ellipsis && layout.truncated) {
    // Shorten the last line by whole characters until the mark fits behind it.
    LineSpan last = spans[keep - 1];
    const int mark = shaper.EllipsisWidth();
    if (options.wrapWidth > 0) {
      const auto graphemes =
          shaper.Breaks(last.from, last.to, BreakKind::Character, options.locale);
      std::size_t end = last.from;
      for (std::size_t g : graphemes)
        if (shaper.Width(last.from, g) + mark <= options.wrapWidth) end = g;
      last.to = end;
    }
    layout.lines.back() = shaper.Line(last.from, last.to);
    shaper.AppendEllipsis(layout.lines.back());
  }

  for (const TextLine& line : layout.lines)
    layout.width = std::max(layout.width, line.width);
  layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.fontHeight;
  return layout;
}

int MeasureTextWidth(const FontAsset& font, std::string_view text, int pixelSize,
                     FontWeight weight) {
  const Shaper shaper(font, text, std::max(1, pixelSize), weight);
  return shaper.Width(0, shaper.Chars().size(), true);
}

}  // namespace Platform
