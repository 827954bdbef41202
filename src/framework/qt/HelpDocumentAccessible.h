// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextBrowser;

namespace framework {

// Lets a screen reader meet the help viewer as a document of headings and paragraphs, one
// child for each, rather than as one long text: a reader can then go from heading to heading.
// Called once for the viewer; the factory it installs answers for that viewer alone.
void ReadAsDocument(QTextBrowser& viewer);

} // namespace framework
