// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/VcardReader.h"

#include "calendar/DateStamp.h"
#include "exchange/CharsetConversion.h"
#include "exchange/ContentLine.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <list>
#include <map>

namespace {

struct Parameter
{
    std::string name; // upper case
    std::string value;
};

struct ContentLine
{
    std::string group; // upper case; "ITEM1" of "item1.X-ABDATE"
    std::string name;  // upper case
    std::vector<Parameter> parameters;
    std::string_view value; // still encoded and escaped; a view of the line being read
};

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a growing content line's value is quoted-printable. Its head (name and parameters)
// ends at the first colon outside quotes; each byte before it is looked at once, however many
// soft line breaks follow.
class QuotedPrintableHead
{
public:
    bool Of(std::string_view line)
    {
        for (; !m_found && m_scanned < line.size(); ++m_scanned) {
            if (line[m_scanned] == '"') {
                m_quoted = !m_quoted;
            } else if (line[m_scanned] == ':' && !m_quoted) {
                m_found = true;
                m_quotedPrintable =
                    UpperAscii(line.substr(0, m_scanned)).find("QUOTED-PRINTABLE") !=
                    std::string::npos;
            }
        }
        return m_quotedPrintable;
    }

private:
    size_t m_scanned = 0;
    bool m_quoted = false;
    bool m_found = false;
    bool m_quotedPrintable = false;
};

// The logical lines of a text one at a time, so that only the line at hand is ever held: folded
// lines (a line break followed by a blank, which goes too) and the soft line breaks of
// quoted-printable values (a '=' at the end of the line, which goes too) are joined.
class LogicalLines
{
public:
    explicit LogicalLines(std::string_view text) : m_text(text) {}

    // The next line that is not empty; false at the end of the text.
    bool Next(std::string& line)
    {
        std::string_view physical;
        while (Take(physical)) {
            line.assign(physical);
            QuotedPrintableHead head;
            for (std::string_view next; Peek(next); Take(next)) {
                if (!line.empty() && line.back() == '=' && head.Of(line)) {
                    line.pop_back();
                    line += next;
                } else if (!next.empty() && (next[0] == ' ' || next[0] == '\t')) {
                    line += next.substr(1);
                } else {
                    break;
                }
            }
            if (!line.empty()) {
                return true;
            }
        }
        return false;
    }

private:
    // The physical line at the reading position; a line break is CR LF, CR or LF.
    bool Peek(std::string_view& physical) const
    {
        if (m_at >= m_text.size()) {
            return false;
        }
        const size_t end = std::min(m_text.find_first_of("\r\n", m_at), m_text.size());
        physical = m_text.substr(m_at, end - m_at);
        return true;
    }

    bool Take(std::string_view& physical)
    {
        if (!Peek(physical)) {
            return false;
        }
        m_at += physical.size();
        if (m_at < m_text.size()) {
            m_at += m_text.compare(m_at, 2, "\r\n") == 0 ? size_t{2} : size_t{1};
        }
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
};

// Splits at the separator where it is neither escaped by a backslash nor, when quotes count,
// inside double quotes.
std::vector<std::string_view> SplitUnescaped(std::string_view text, char separator,
                                             bool quotesCount)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && !quotesCount) {
            ++i;
        } else if (text[i] == '"' && quotesCount) {
            quoted = !quoted;
        } else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(std::min(start, text.size())));
    return parts;
}

// vCard 2.1 may give a parameter by its value alone: "QUOTED-PRINTABLE", "HOME".
Parameter ParameterOf(std::string_view text)
{
    const size_t equals = text.find('=');
    if (equals != std::string_view::npos) {
        return {UpperAscii(Trim(text.substr(0, equals))), Unquoted(Trim(text.substr(equals + 1)))};
    }
    const std::string bare = UpperAscii(Trim(text));
    const bool encoding = bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" ||
                          bare == "7BIT" || bare == "B";
    return {encoding ? "ENCODING" : "TYPE", bare};
}

std::optional<ContentLine> ParseContentLine(std::string_view line)
{
    const size_t colon = ValueColon(line);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::vector<std::string_view> head = SplitHead(line.substr(0, colon));
    ContentLine content;
    const std::string_view fullName = Trim(head[0]);
    const size_t dot = fullName.find('.');
    content.group = dot == std::string_view::npos ? "" : UpperAscii(fullName.substr(0, dot));
    content.name = UpperAscii(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    for (size_t i = 1; i < head.size(); ++i) {
        content.parameters.push_back(ParameterOf(head[i]));
    }
    content.value = line.substr(colon + 1);
    return content;
}

std::string ParameterValue(const ContentLine& line, std::string_view name)
{
    for (const Parameter& parameter : line.parameters) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return {};
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// A '=' that starts no escape is kept as it stands.
std::string DecodeQuotedPrintable(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '=' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What a card's text is known to be before its labels are read.
struct TextContext
{
    bool fileIsUtf8 = false; // the file was UTF-16 and is read converted: every label is stale
    std::string version;     // of the card: "2.1", "3.0", "4.0"; empty while unknown
};

bool HasMultibyteUtf8(const std::string& bytes)
{
    return IsUtf8(bytes) &&
           std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

size_t CodePoints(const std::string& utf8)
{
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Whether the charset writes every character in one byte: the double-byte sets of East Asia
// (Shift JIS, EUC, GB 2312, Big5) read at least one of these pairs as one character.
bool IsSingleByteCharset(const std::string& charset)
{
    for (const char* pair : {"\x81\x40", "\xA1\xA1", "\xB0\xA1"}) {
        std::string read;
        if (CharsetToUtf8(pair, charset, read) && CodePoints(read) == 1) {
            return false;
        }
    }
    return true;
}

// The value as UTF-8, still escaped; false for a charset or encoding this reader lacks. A
// vCard 3.0 or 4.0 is UTF-8 by its standard, so its label yields to bytes that are UTF-8. A 2.1
// card's label yields only where it would turn UTF-8 into two letters for each of its
// characters, as a server that rewrote the card in UTF-8 but kept the label leaves it; relabelled
// then names the charset the card claimed.
bool DecodeValue(const ContentLine& line, const TextContext& context, std::string& out,
                 std::string* relabelled = nullptr)
{
    const std::string encoding = UpperAscii(ParameterValue(line, "ENCODING"));
    if (encoding == "B" || encoding == "BASE64") {
        return false;
    }
    const std::string bytes = encoding == "QUOTED-PRINTABLE" ? DecodeQuotedPrintable(line.value)
                                                             : std::string(line.value);
    const std::string charset = UpperAscii(ParameterValue(line, "CHARSET"));
    if (context.fileIsUtf8 || charset.empty() || charset == "UTF-8" || charset == "US-ASCII") {
        // Old exports write their system's code page without saying so.
        out = IsUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
        return true;
    }
    const bool utf8 = HasMultibyteUtf8(bytes);
    if (utf8 && (context.version == "3.0" || context.version == "4.0")) {
        out = bytes;
        return true;
    }
    std::string labelled;
    // Read as the book reads its own text, where iconv would refuse the five unused bytes.
    if (charset == "WINDOWS-1252" || charset == "CP1252") {
        labelled = Cp1252ToUtf8(bytes);
    } else if (!CharsetToUtf8(bytes, charset, labelled)) {
        return false;
    }
    if (utf8 && CodePoints(labelled) == bytes.size() && IsSingleByteCharset(charset)) {
        out = bytes;
        if (relabelled != nullptr) {
            *relabelled = charset;
        }
        return true;
    }
    out = std::move(labelled);
    return true;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'n' || next == 'N') {
            out += '\n';
        } else if (next == ',' || next == ';' || next == ':' || next == '\\') {
            out += next;
        } else {
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The values of one structured component ("Ann,Marie") as one text ("Ann Marie").
std::string ComponentText(std::string_view component)
{
    std::string text;
    for (const std::string_view part : SplitUnescaped(component, ',', false)) {
        const std::string value(Trim(Unescape(part)));
        if (!value.empty()) {
            text += text.empty() ? value : " " + value;
        }
    }
    return text;
}

bool ParseNumber(std::string_view digits, int32_t& value)
{
    // Nine digits always fit; a longer year is out of range in any case.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ReadMonthDay(std::string_view text, CardDate& date)
{
    if (text.size() == 5 && text[2] == '-') {
        return ParseNumber(text.substr(0, 2), date.month) && ParseNumber(text.substr(3), date.day);
    }
    return text.size() == 4 && ParseNumber(text.substr(0, 2), date.month) &&
           ParseNumber(text.substr(2), date.day);
}

// Year, month and day from the date part of a value; false when it is no such date.
bool ReadDate(std::string_view text, CardDate& date)
{
    if (text.substr(0, 2) == "--") {
        date.hasYear = false;
        return ReadMonthDay(text.substr(2), date);
    }
    const size_t dash = text.find('-');
    if (dash != std::string_view::npos) {
        const std::string_view monthDay = text.substr(dash + 1);
        return dash >= 4 && monthDay.size() == 5 && ParseNumber(text.substr(0, dash), date.year) &&
               ReadMonthDay(monthDay, date);
    }
    return text.size() >= 8 && ParseNumber(text.substr(0, text.size() - 4), date.year) &&
           ReadMonthDay(text.substr(text.size() - 4), date);
}

// The first date that a book can hold, or else the first one offered: all that is kept of the
// dates of one kind, however often a card repeats it.
class DateChoice
{
public:
    void Offer(const std::optional<CardDate>& date)
    {
        if (date && (!m_chosen || (!m_chosen->problem.empty() && date->problem.empty()))) {
            m_chosen = date;
        }
    }
    const std::optional<CardDate>& Chosen() const { return m_chosen; }

private:
    std::optional<CardDate> m_chosen;
};

constexpr size_t kAnniversaryRanks = 5; // the four names below, then a labelled X-ABDATE

// A name line kept until the card's end, when its VERSION, which may follow it, is known.
struct NameLine
{
    ContentLine line;
    std::string value;
};

struct CardState
{
    Vcard card;
    TextContext text;
    std::list<NameLine> names; // a list: each line's value views its own string
    int depth = 1;             // a vCard 2.1 AGENT may hold a whole card of its own
    DateChoice birthday;
    std::array<DateChoice, kAnniversaryRanks> anniversaries; // by rank of the property's name
    std::map<std::string, DateChoice> labelledDates;         // X-ABDATE by group
    std::map<std::string, bool> anniversaryLabels; // whether a group's X-ABLABEL says anniversary
};

// The rank of each property that can hold an anniversary; the lowest present wins.
int AnniversaryRank(const std::string& name)
{
    static const std::array<const char*, 4> kNames = {
        "ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY", "X-KADDRESSBOOK-X-ANNIVERSARY"};
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    return found == kNames.end() ? -1 : static_cast<int>(found - kNames.begin());
}

constexpr size_t kLabelledAnniversaryRank = 4;
constexpr std::string_view kAppleAnniversaryLabel = "_$!<ANNIVERSARY>!$_";

CardDate DateOf(const ContentLine& line, const TextContext& context)
{
    std::string value;
    if (!DecodeValue(line, context, value)) {
        CardDate date;
        date.text = line.value;
        date.problem = "is in an encoding this program cannot read";
        date.fault = CardDate::Fault::Encoding;
        return date;
    }
    if (UpperAscii(ParameterValue(line, "VALUE")) == "TEXT") {
        CardDate date;
        date.text = Unescape(value);
        date.problem = "is text, not a date";
        date.fault = CardDate::Fault::Text;
        return date;
    }
    return ParseCardDate(Trim(value), ParameterValue(line, "X-APPLE-OMIT-YEAR"));
}

bool IsMale(const ContentLine& line, const TextContext& context)
{
    std::string value;
    if (!DecodeValue(line, context, value)) {
        return false;
    }
    const std::string sex = UpperAscii(Trim(SplitUnescaped(value, ';', false)[0]));
    if (line.name == "X-WAB-GENDER") {
        return sex == "2"; // Outlook: 1 female, 2 male
    }
    return sex == "M" || sex == "MALE";
}

void TakeNames(const ContentLine& line, const TextContext& context, Vcard& card)
{
    std::string value;
    std::string relabelled;
    if (!DecodeValue(line, context, value, &relabelled)) {
        card.problem =
            Catalogue::TrUtf8("its name is in a charset or encoding this program cannot read");
        return;
    }
    if (!relabelled.empty()) {
        card.labelledCharset = relabelled;
    }
    if (line.name == "FN") {
        card.formattedName = Trim(Unescape(value));
        return;
    }
    const std::vector<std::string_view> parts = SplitUnescaped(value, ';', false);
    card.familyName = ComponentText(parts[0]);
    card.givenName = parts.size() > 1 ? ComponentText(parts[1]) : "";
}

void TakeLine(const ContentLine& line, CardState& state)
{
    const std::string& name = line.name;
    const TextContext& context = state.text;
    if (name == "VERSION") {
        state.text.version = Trim(line.value);
    } else if (name == "N" || name == "FN") {
        NameLine& kept = state.names.emplace_back(NameLine{line, std::string(line.value)});
        kept.line.value = kept.value;
    } else if (name == "BDAY") {
        state.birthday.Offer(DateOf(line, context));
    } else if (AnniversaryRank(name) >= 0) {
        state.anniversaries[static_cast<size_t>(AnniversaryRank(name))].Offer(
            DateOf(line, context));
    } else if (name == "X-ABDATE") {
        state.labelledDates[line.group].Offer(DateOf(line, context));
    } else if (name == "X-ABLABEL") {
        std::string label;
        if (DecodeValue(line, context, label)) {
            state.anniversaryLabels[line.group] = UpperAscii(Trim(label)) == kAppleAnniversaryLabel;
        }
    } else if (name == "GENDER" || name == "X-GENDER" || name == "X-WAB-GENDER") {
        state.card.male = IsMale(line, context);
    }
}

Vcard Finish(CardState& state)
{
    for (const NameLine& kept : state.names) {
        TakeNames(kept.line, state.text, state.card);
    }
    for (const auto& [group, dates] : state.labelledDates) {
        const auto label = state.anniversaryLabels.find(group);
        if (!group.empty() && label != state.anniversaryLabels.end() && label->second) {
            state.anniversaries[kLabelledAnniversaryRank].Offer(dates.Chosen());
        }
    }
    state.card.birthday = state.birthday.Chosen();
    // Address books often write one anniversary under two names; the first readable one wins.
    DateChoice anniversary;
    for (const DateChoice& ranked : state.anniversaries) {
        anniversary.Offer(ranked.Chosen());
    }
    state.card.anniversary = anniversary.Chosen();
    return std::move(state.card);
}

bool IsBegin(const ContentLine& line)
{
    return line.name == "BEGIN" && UpperAscii(Trim(line.value)) == "VCARD";
}

bool IsEnd(const ContentLine& line)
{
    return line.name == "END" && UpperAscii(Trim(line.value)) == "VCARD";
}

bool IsUtf16(std::string_view bytes)
{
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

bool CheckBytes(std::string_view bytes, std::string& error)
{
    if (bytes.find('\0') != std::string_view::npos) {
        error = Catalogue::TrUtf8("holds binary data, not vCards");
        return false;
    }
    return true;
}

} // namespace

CardDate ParseCardDate(std::string_view value, std::string_view omitYear)
{
    CardDate date;
    date.text = value;
    const std::string_view datePart = value.substr(0, value.find('T'));
    if (!ReadDate(datePart, date)) {
        date.problem = "is not a date";
        date.fault = CardDate::Fault::NotADate;
        return date;
    }
    int32_t omitted = 0;
    if (date.year == 0 || (ParseNumber(omitYear, omitted) && omitted == date.year)) {
        date.hasYear = false;
        date.year = 0;
    }
    if (DateStamp::IsBadYear(date.year) != 0) {
        date.problem = "has the year " + std::to_string(date.year) + ", outside -4000 to 4000";
        date.fault = CardDate::Fault::YearOutside;
        return date;
    }
    DateStamp stamp;
    if (stamp.SetFromFields(DateFields{date.year, date.month, date.day, 0, 0, 0, 0}) != 0) {
        date.problem = "is not a calendar date";
        date.fault = CardDate::Fault::NotACalendarDate;
    }
    return date;
}

namespace {

bool ReadCards(std::string_view bytes, bool fileIsUtf8, const std::function<void(Vcard&&)>& take,
               std::string& error)
{
    if (!CheckBytes(bytes, error)) {
        return false;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    int taken = 0;
    std::optional<CardState> open;
    LogicalLines lines(bytes);
    for (std::string text; lines.Next(text);) {
        const std::optional<ContentLine> line = ParseContentLine(text);
        if (!line) {
            continue;
        }
        if (!open) {
            if (IsBegin(*line)) {
                open.emplace();
                open->card.number = ++taken;
                open->text.fileIsUtf8 = fileIsUtf8;
            }
            continue;
        }
        if (IsBegin(*line)) {
            ++open->depth;
        } else if (IsEnd(*line) && --open->depth == 0) {
            take(Finish(*open));
            open.reset();
        } else if (open->depth == 1) {
            TakeLine(*line, *open);
        }
    }
    if (open) {
        Vcard unfinished = Finish(*open);
        unfinished.problem =
            Catalogue::TrUtf8("the card has no END:VCARD; the file may be cut short");
        take(std::move(unfinished));
    }
    if (taken == 0) {
        error = Catalogue::TrUtf8("holds no vCard (no BEGIN:VCARD line)");
        return false;
    }
    return true;
}

} // namespace

// A UTF-16 file, as some address books save one, is read converted; its byte-order mark says
// which of the two orders it is in.
bool ReadVcards(std::string_view bytes, const std::function<void(Vcard&&)>& take,
                std::string& error)
{
    if (!IsUtf16(bytes)) {
        return ReadCards(bytes, false, take, error);
    }
    std::string utf8;
    if (!CharsetToUtf8(bytes, "UTF-16", utf8)) {
        error = Catalogue::TrUtf8("is UTF-16 text that is cut or damaged");
        return false;
    }
    return ReadCards(utf8, true, take, error);
}

bool ReadVcards(std::string_view bytes, std::vector<Vcard>& cards, std::string& error)
{
    std::vector<Vcard> found;
    bool tooMany = false;
    const auto keep = [&found, &tooMany](Vcard&& card) {
        tooMany = tooMany || found.size() == kMostVcards;
        if (!tooMany) {
            found.push_back(std::move(card));
        }
    };
    if (!ReadVcards(bytes, keep, error)) {
        return false;
    }
    if (tooMany) {
        error = Catalogue::TrUtf8("holds more than %1 cards", {std::to_string(kMostVcards)});
        return false;
    }
    cards = std::move(found);
    return true;
}
