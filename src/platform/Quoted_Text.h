#pragma once
// User text and file content as a message quotes it: invisible characters shown by their code,
// and a long text cut to a readable length. Every message that quotes a value the user typed or
// a file held (a name, a cell, a path, a parser's complaint about a file) goes through
// Quoted_Text, so no control character reaches a message box or a terminal and no text of
// thousands of characters is echoed whole. A name (a slave's model name, a language name) goes
// through Name_Text and is shown whole.
#include <QString>
#include <QStringView>

namespace plat {

// The most characters Quoted_Text shows of a text before it cuts it.
inline constexpr qsizetype Quoted_Text_Limit = 80;
// The limit for paths, which may be long and are useless cut short.
inline constexpr qsizetype Quoted_Path_Limit = 400;

// True for a character that prints nothing visible or changes how the text around it reads:
// control characters (U+0000 to U+001F, U+007F to U+009F), format characters (the soft
// hyphen, the zero-width space, joiners and non-joiners, the word joiner, the byte-order mark,
// the bidirectional marks, embeddings, overrides and isolates, tags, ...), the line and
// paragraph separators, a lone surrogate half, the noncharacters (U+FDD0 to U+FDEF and the
// last two of every plane, such as U+FFFE and U+FFFF) and the other characters that draw
// nothing (the combining grapheme joiner, the Hangul fillers, the variation selectors, ...).
bool Is_Invisible_Char(char32_t c);

// The text with each invisible character written as its code in angle brackets ("<U+0000>"),
// cut to `limit` shown characters with an ellipsis ("…") after the cut when longer. A code is
// never split, nor a character of two UTF-16 units.
QString Quoted_Text(QStringView text, qsizetype limit = Quoted_Text_Limit);
// Quoted_Text with the limit for paths.
QString Quoted_Path(QStringView path);
// The whole text with its invisible characters shown as Quoted_Text shows them, never cut.
QString Visible_Text(QStringView text);

// The longest name a sound file holds; a longer one comes from a damaged file.
inline constexpr qsizetype Name_Length_Limit = 4096;
// A name as a message shows it: whole (Visible_Text) up to Name_Length_Limit characters; a
// longer one, echoed from a damaged file, cut as Quoted_Text cuts.
QString Name_Text(QStringView name);

} // namespace plat
