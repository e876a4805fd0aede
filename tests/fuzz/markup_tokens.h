#pragma once

// What an XML reader makes of a text, for comparing the quick markup reader with the full one.

#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

#include <optional>
#include <string>

namespace quorvel::testing_support {

// One line per element, attribute and run of text; comments, the document frame and white space
// outside the root (which XML does not count as text) left out. Nothing when the reader stops
// with an error. `Reader` is QXmlStreamReader or the quick reader, which share their members.
template <class Reader>
std::optional<std::string> markup_tokens(Reader& reader) {
    std::string out;
    std::string text;
    int depth = 0;
    auto flush_text = [&] {
        if (depth > 0 && !text.empty()) {
            out += "text " + text + "\n";
        }
        text.clear();
    };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (reader.hasError()) {
            return std::nullopt;
        }
        if (token == QXmlStreamReader::Characters) {
            text += reader.text().toString().toStdString();
            continue;
        }
        if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::StartDocument ||
            token == QXmlStreamReader::EndDocument) {
            continue;
        }
        flush_text();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            out += "start {" + reader.namespaceUri().toString().toStdString() + "}" +
                   reader.qualifiedName().toString().toStdString() + "\n";
            for (const auto& attribute : reader.attributes()) {
                const QString name = attribute.qualifiedName().toString();
                if (name == u"xmlns" || name.startsWith(u"xmlns:")) {
                    continue;
                }
                out += "  @{" + attribute.namespaceUri().toString().toStdString() + "}" +
                       name.toStdString() + "=" + attribute.value().toString().toStdString() + "\n";
            }
        } else if (token == QXmlStreamReader::EndElement) {
            out += "end " + reader.qualifiedName().toString().toStdString() + "\n";
            --depth;
        } else {
            out += "other " + std::to_string(token) + "\n";
        }
    }
    flush_text();
    return out;
}

}  // namespace quorvel::testing_support
