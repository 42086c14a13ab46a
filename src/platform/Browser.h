#pragma once
// Opening a web address in the user's browser. The window library installs the real opener;
// without one (core runs, tests) the address is only handed to the installed recorder.
#include <QString>
#include <functional>

namespace plat {

using Url_Opener = std::function<void(const QString& url)>;

// Opens the address; nothing is reported when it cannot be opened.
void Open_Url(const QString& url);
// Returns the previous opener.
Url_Opener Set_Url_Opener(Url_Opener opener);

} // namespace plat
