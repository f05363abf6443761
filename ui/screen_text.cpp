// The screen's text channel (screen_text.h). The platform calls ReportScreen
// before every key wait; the menu text writers, the line editor and the
// curve plotting note what the rows alone would not tell.
#include "ui/screen_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"
#include "platform/speech.h"
#include "platform/text_layer.h"
#include "ui/panels.h"

// Turns what the screen shows into spoken lines, which go to a transcript and to speech. Before
// each key wait ReportScreen compares the screen's generation with the last one reported, gathers
// glyphs into rows, and says the rows that are new, followed by the notes left since. TextChannel
// carries all state between waits: the rows last seen, the pending notes, the menu flag and the
// lines last said. ScreenTextStartUp must run first, since it installs the hook that makes the
// waits report.
TextChannelState TextChannel{};

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 may be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A numeral as said: its value to at most six significant digits past the
// integer part, without trailing zeros.
std::string SpokenNumeral(const std::string& mantissa, const std::string& exponent) {
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    const std::string digits = negative ? mantissa.substr(1) : mantissa;
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    int decimals = 0;
    if (point != std::string::npos) {
        const std::string fraction = digits.substr(point + 1);
        // An empty whole part, as in ".5", counts as zero too.
        const bool wholeZero = whole.find_first_not_of('0') == std::string::npos;
        int significantWhole = 0;
        if (!wholeZero)
            significantWhole = static_cast<int>(whole.size() - whole.find_first_not_of('0'));
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        const int leadingZeros =
            wholeZero && firstFraction != std::string::npos ? static_cast<int>(firstFraction) : 0;
        // Zeros right after the point do not use up the six digits: 0.000123456789 gets 6 + 3
        // decimals and reads 0.000123457, while 3.14159265 gets 5 and reads 3.14159. The next line
        // never lets it exceed the decimals written.
        decimals = std::max(0, 6 - significantWhole) + leadingZeros;
        decimals = std::min(decimals, static_cast<int>(fraction.size()));
    }
    const long double value = std::strtold(digits.c_str(), nullptr);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    std::string s = buffer;
    // Zeros are stripped only behind a point, so 100 stays whole. "2.00" becomes "2." and then
    // "2".
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // A value that shows as zero loses its sign, so "-0.00" is said as "0".
    std::string out = negative && s.find_first_not_of("0.") != std::string::npos ? "minus " + s : s;
    if (!exponent.empty()) {
        const int e = std::atoi(exponent.c_str());
        // An exponent of zero adds no words. "1.5E-03" is said as "1.5 times ten to the power
        // minus 3".
        if (e != 0)
            out += " times ten to the power " + std::string(e < 0 ? "minus " : "") +
                   std::to_string(std::abs(e));
    }
    return out;
}

// The words of one special character of the font, or "" for none.
const char* CharacterWord(unsigned char c) {
    switch (c) {
    case 24: return "up";
    case 25: return "down";
    case 26: return "right";
    case 27: return "left";
    case 227: return "pi";
    case 251: return "root of";
    case 253: return "squared";
    // Null marks an ordinary character, and the callers test for it before using the word.
    default: return nullptr;
    }
}

std::string KeyName(char c) {
    if (c == '?') return "question mark";
    if (const char* word = CharacterWord(static_cast<unsigned char>(c))) {
        std::string name = word; // an arrow key: "Up"
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

std::string Collapsed(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Drops leading blanks and all but one of each run; a last blank is removed after the
        // loop.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// One item of a row: its hot keys named before its words.
std::string SpokenItem(const std::string& text, const std::string& mark) {
    std::string keys;
    bool selected = false;
    // Stops at the shorter string, so a text without marks is said as plain words.
    for (std::size_t i = 0; i < text.size() && i < mark.size(); ++i) {
        if (mark[i] == 'h') keys += text[i];
        if (mark[i] == 's') selected = true;
    }
    std::string out = SpokenText(text);
    if (!keys.empty()) {
        std::string name;
        // One marked letter is named as a key, so "Graph" with its G marked becomes "G, Graph".
        // Several are taken as a key's own name and kept as written.
        if (keys.size() == 1) {
            name = KeyName(keys[0]);
        } else {
            name = keys; // a word marked whole, as "End"
        }
        out = out.empty() ? name : name + ", " + out;
    }
    if (selected) out = "selected, " + out;
    return out;
}

bool SameRow(const ScreenRow& a, const ScreenRow& b) {
    // Mark is compared too, so a selection that moves without changing the words still makes both
    // rows new.
    return a.Region == b.Region && a.Y == b.Y && a.X == b.X && a.Text == b.Text && a.Mark == b.Mark;
}

void WriteTranscript(const std::string& line) {
    // Lines are kept even when no transcript file is open.
    if (TextChannel.KeepLines) TextChannel.Lines.push_back(line);
    if (TextChannel.TranscriptFd < 0) return;
    const std::string out = line + "\n";
    std::size_t done = 0;
    // write may take only part of the line, so the rest is sent until all of it is out.
    while (done < out.size()) {
        const ssize_t n = write(TextChannel.TranscriptFd, out.data() + done, out.size() - done);
        if (n <= 0) return; // a transcript that cannot be written is left behind
        done += static_cast<std::size_t>(n);
    }
}

// Connects to the speech service when speaking; a refusal is said once on
// standard error and in the report, and speaking stops.
bool SpeechReady() {
    // Speaking is tested first, so no connection is tried until speech is wanted, and an open one
    // is reused.
    if (!TextChannel.Speaking) return false;
    if (TextChannel.SpeechOpen) return true;
    std::string why;
    if (Speech().Open(why)) {
        TextChannel.SpeechOpen = true;
        return true;
    }
    // Switched off before the message, so later reports do not try to connect again. ToggleSpeech
    // clears SpeechRefused, which lets a new refusal be told.
    TextChannel.Speaking = false;
    if (!TextChannel.SpeechRefused) {
        TextChannel.SpeechRefused = true;
        std::fprintf(stderr, "verali: no speech: %s\n", why.c_str());
        WriteTranscript("speech is not available");
    }
    return false;
}

void Say(const std::vector<std::string>& lines) {
    if (!SpeechReady()) return;
    Speech().Cancel(); // what was being said is no longer what the screen shows
    for (const std::string& line : lines) Speech().Say(line);
}

void Report(const std::vector<std::string>& lines) {
    // The transcript is written before speaking, so a refusal found by Say stands after the lines
    // it concerns.
    for (const std::string& line : lines) WriteTranscript(line);
    TextChannel.LastSaid = lines;
    Say(lines);
}

// The region of a glyph: the menu column when it stands in the menu panel.
int RegionOf(const ScreenGlyph& g) {
    const PanelRec& menu = Panels.Panel[Panels.MenuPanel];
    // Before the layout is defined the menu panel is all zeros. Its corner pixel would otherwise
    // count as menu, so every glyph then gets region 1.
    const bool defined = menu.Outer.x2 > menu.Outer.x1;
    return defined && g.X >= menu.Outer.x1 && g.X <= menu.Outer.x2 && g.Y >= menu.Outer.y1 &&
                   g.Y <= menu.Outer.y2
               ? 0
               : 1;
}

} // namespace

void ScreenTextStartUp() {
    // A restart of the display (Ctrl-G) keeps the run's transcript, speech
    // as the user last switched it, and what the tests asked for.
    TextChannelState kept = std::move(TextChannel);
    // The remembered rows are not carried over, so the first wait after a restart reports the
    // whole screen.
    TextChannel = TextChannelState{};
    // No row is marked as edited until NoteEditField gives its y.
    TextChannel.EditRowY = -1;
    TextChannel.Generation = ScreenTextGeneration() - 1; // the first wait reports
    TextChannel.Started = true;
    // The request made at program start counts only the first time; afterwards the user's last
    // choice holds.
    TextChannel.Speaking = kept.Started ? kept.Speaking : SpeechRequested();
    TextChannel.SpeechOpen = kept.SpeechOpen;
    TextChannel.SpeechRefused = kept.SpeechRefused;
    TextChannel.TranscriptFd = kept.TranscriptFd;
    TextChannel.KeepLines = kept.KeepLines;
    TextChannel.Lines = std::move(kept.Lines);
    TextChannel.AfterReport = kept.AfterReport;
    // Opened only when no descriptor was kept, because O_TRUNC would empty the transcript at each
    // restart.
    if (TextChannel.TranscriptFd < 0 && !TranscriptPath().empty()) {
        TextChannel.TranscriptFd =
            open(TranscriptPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (TextChannel.TranscriptFd < 0)
            std::fprintf(stderr, "verali: cannot write the transcript %s\n",
                         TranscriptPath().c_str());
    }
    SetKeyWaitHook(ReportScreen);
}

std::vector<ScreenRow> ReadScreenRows() {
    std::vector<ScreenRow> rows;
    if (TextScreenShown()) {
        for (int r = 1; r <= 25; ++r) {
            const std::string line = TextScreenLine(r);
            if (line.empty()) continue;
            // Region 2 marks the text screen, where Y is a row number from 1 to 25 instead of a
            // pixel. Its marks are all blank, so no hot keys are named.
            rows.push_back(ScreenRow{2, r, 0, line, std::string(line.size(), ' ')});
        }
        return rows;
    }
    struct Placed {
        int Region;
        ScreenGlyph G;
    };
    std::vector<Placed> glyphs;
    for (const ScreenGlyph& g : ScreenGlyphs())
        if (g.Attribute != TextLabel) glyphs.push_back({RegionOf(g), g});
    // Menu glyphs come first, then top to bottom and left to right. The stable sort keeps glyphs
    // at the same place in the order they were listed.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Placed& a, const Placed& b) {
        if (a.Region != b.Region) return a.Region < b.Region;
        if (a.G.Y != b.G.Y) return a.G.Y < b.G.Y;
        return a.G.X < b.G.X;
    });
    int nextX = 0;
    for (const Placed& p : glyphs) {
        // The pixel width of a glyph, from which gaps between glyphs are turned back into blanks.
        const int side = 8 * p.G.Size;
        if (rows.empty() || rows.back().Region != p.Region || rows.back().Y != p.G.Y) {
            rows.push_back(ScreenRow{p.Region, p.G.Y, p.G.X, {}, {}});
        } else if (p.G.X >= nextX + side / 2) {
            // Rounds to the nearest whole cell. With side 8 and nextX 16, a glyph at 24 gives (8 +
            // 4) / 8, one blank, and one at 18 does not get here, being less than half a cell
            // away.
            const std::size_t gap = static_cast<std::size_t>((p.G.X - nextX + side / 2) / side);
            rows.back().Text.append(gap, ' ');
            rows.back().Mark.append(gap, ' ');
        }
        rows.back().Text.push_back(static_cast<char>(p.G.Code));
        // Mark grows in step with Text, one letter per character, which SpokenRow needs to find
        // the hot keys of a word.
        rows.back().Mark.push_back(p.G.Attribute == TextHotKey     ? 'h'
                                   : p.G.Attribute == TextSelected ? 's'
                                                                   : ' ');
        nextX = p.G.X + side;
    }
    return rows;
}

void ReportScreen() {
    // Nobody listens (no transcript, no speech, no test): nothing is read.
    // Speech switched on later reports the whole screen at its first wait.
    if (!ScreenTextListened()) {
        // Forgetting the rows is what makes the whole screen new to a later listener.
        TextChannel.Rows.clear();
        TextChannel.Notes.clear();
        TextChannel.MenuDrawn = false;
        return;
    }
    const std::uint64_t generation = ScreenTextGeneration();
    // Nothing was drawn or noted since the last wait, so the rows need not be read. AfterReport
    // still runs, once per wait.
    if (generation == TextChannel.Generation && TextChannel.Notes.empty() &&
        !TextChannel.MenuDrawn) {
        if (TextChannel.AfterReport != nullptr) TextChannel.AfterReport();
        return;
    }
    std::vector<ScreenRow> rows = ReadScreenRows();
    std::vector<std::string> lines;
    for (const ScreenRow& row : rows) {
        const bool seen = std::any_of(TextChannel.Rows.begin(), TextChannel.Rows.end(),
                                      [&](const ScreenRow& old) { return SameRow(old, row); });
        // A freshly drawn menu is said in full even where its rows match the old ones; elsewhere
        // only changed rows are said.
        if (seen && !(TextChannel.MenuDrawn && row.Region == 0)) continue;
        std::string line = SpokenRow(row.Text, row.Mark);
        if (line.empty()) continue;
        // Region 2 is left out because its Y is a row number, which could equal the pixel y of an
        // edit field by chance.
        if (row.Y == TextChannel.EditRowY && row.Region != 2) line = "editing, " + line;
        lines.push_back(line);
    }
    for (const std::string& note : TextChannel.Notes) lines.push_back(note);
    // The new state is stored before Report and AfterReport run, so the hook finds the channel up
    // to date.
    TextChannel.Rows = std::move(rows);
    TextChannel.Generation = generation;
    TextChannel.MenuDrawn = false;
    TextChannel.Notes.clear();
    // With nothing to say, running speech is not cancelled and LastSaid keeps the earlier lines
    // for a repeat.
    if (!lines.empty()) Report(lines);
    if (TextChannel.AfterReport != nullptr) TextChannel.AfterReport();
}

void NoteMenuDrawn() {
    // Stays set until the next report, so it covers all that is drawn into the menu up to the key
    // wait.
    TextChannel.MenuDrawn = true;
}

bool ScreenTextListened() {
    return TextChannel.TranscriptFd >= 0 || TextChannel.Speaking || TextChannel.KeepLines ||
           TextChannel.AfterReport != nullptr;
}

void NoteScreenText(const std::string& line) {
    // Notes made while nobody listens are dropped, so they neither pile up nor come out late.
    if (!ScreenTextListened()) return;
    TextChannel.Notes.push_back(SpokenText(line));
}

void NoteEditField(int y) {
    // Compared with a row's Y for equality, so y must be the pixel at which the field's text is
    // drawn.
    TextChannel.EditRowY = y;
}

void ToggleSpeech() {
    if (TextChannel.Speaking) {
        // The farewell comes before Speaking is cleared, since SpeechReady refuses once it is
        // false. The connection stays open for the next switch on.
        if (SpeechReady()) {
            Speech().Cancel();
            Speech().Say("speech off");
        }
        TextChannel.Speaking = false;
        WriteTranscript("speech off");
        return;
    }
    TextChannel.Speaking = true;
    TextChannel.SpeechRefused = false; // asked again: a refusal is said again
    // Left as a note, so the next key wait connects and says it after the rows of the screen.
    TextChannel.Notes.push_back("speech on");
}

void RepeatLastSaid() {
    // The repeated lines go to speech only and are not written to the transcript again.
    if (!SpeechReady()) return;
    Speech().Cancel();
    for (const std::string& line : TextChannel.LastSaid) Speech().Say(line);
}

std::string SpokenRow(const std::string& text, const std::string& mark) {
    // The row's words; a word with a hot key starts a new item once the item
    // being gathered has one ("@New @Graph @Delete", "@Mult  @Quot by").
    std::vector<std::pair<std::string, std::string>> items;
    bool itemHasKey = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string::npos) break;
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // A mark shorter than the text gives an empty mark here, and the word then counts as
        // having no key.
        const std::string wordMark =
            start < mark.size() ? mark.substr(start, end - start) : std::string();
        const bool hasKey = wordMark.find('h') != std::string::npos;
        // A word without a key joins the item before it, and words ahead of the first key join
        // that key's item. "Mult  Quot by" with M and Q marked is said as "M, Mult; Q, Quot by".
        if (items.empty() || (hasKey && itemHasKey)) {
            items.emplace_back(word, wordMark);
            itemHasKey = hasKey;
        } else {
            items.back().first += " " + word;
            items.back().second += " " + wordMark;
            itemHasKey = itemHasKey || hasKey;
        }
        i = end;
    }
    std::string out;
    for (const auto& [words, marks] : items) {
        const std::string item = SpokenItem(words, marks);
        if (!item.empty()) out += (out.empty() ? "" : "; ") + item;
    }
    return out;
}

std::string SpokenText(const std::string& text) {
    std::string out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        // A digit inside a word or behind a point starts no number, so the 2 of "x2" is copied as
        // a letter would be.
        const bool boundary = i == 0 || (!IsWordChar(text[i - 1]) && text[i - 1] != '.');
        const bool startsNumber =
            boundary && (IsDigit(c) ||
                         ((c == '-' || c == '.') && i + 1 < n &&
                          (IsDigit(text[i + 1]) ||
                           (c == '-' && text[i + 1] == '.' && i + 2 < n && IsDigit(text[i + 2])))));
        if (startsNumber) {
            std::size_t j = i;
            if (text[j] == '-') ++j;
            while (j < n && IsDigit(text[j])) ++j;
            if (j < n && text[j] == '.') ++j;
            while (j < n && IsDigit(text[j])) ++j;
            std::string exponent;
            std::size_t end = j;
            // Only a capital E opens an exponent, and only with digits after it. Otherwise end
            // stays at the E, and the text is copied as a word.
            if (j + 1 < n && text[j] == 'E') {
                std::size_t k = j + 1;
                if (text[k] == '+' || text[k] == '-') ++k;
                const std::size_t digits = k;
                while (k < n && IsDigit(text[k])) ++k;
                if (k > digits) {
                    exponent = text.substr(j + 1, k - j - 1);
                    end = k;
                }
            }
            // A number must end where a word could not go on: "1.50" is spoken as 1.5, but "2nd"
            // is left whole.
            if (end == n || !IsWordChar(text[end])) {
                out += SpokenNumeral(text.substr(i, j - i), exponent);
                i = end;
                continue;
            }
            // A word that begins with digits ("2nd"): as it stands.
            while (end < n && IsWordChar(text[end])) ++end;
            out += text.substr(i, end - i);
            i = end;
            continue;
        }
        // A sign needs a blank or the end after it to be said as a word here. "x - y" gives "x
        // minus y", while the hyphen of "x-y" is copied as it is.
        const bool alone = boundary && (i + 1 == n || text[i + 1] == ' ');
        if ((c == '-' || c == '+') && alone) {
            out += c == '-' ? "minus" : "plus"; // a sign standing alone, as in "x - y"
        } else if (const char* word = CharacterWord(u)) {
            // Blanks on both sides keep the word apart from its neighbours: x followed by code 253
            // becomes "x squared". Collapsed removes any surplus.
            if (!out.empty() && out.back() != ' ') out += ' ';
            out += word;
            out += ' ';
        } else if (u < 32 || u > 126) {
            // Other codes outside printable ASCII, such as the cut marks of FitToCells, have no
            // spoken form and only separate words.
            out += ' ';
        } else {
            out += c;
        }
        ++i;
    }
    return Collapsed(out);
}
