// Any text as markup: whatever the quick reader accepts, the full XML reader accepts too and
// reads as the same elements, attributes and text, so that a screen never depends on which of
// the two read it. The text reaches each reader as the markup loader hands it over.
#include <QtCore/QByteArrayView>
#include <QtCore/QStringDecoder>
#include <QtCore/QXmlStreamReader>

#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "markup/markup_scanner.h"
#include "markup_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF")) {
        return 0;  // the loader gives such a text to the full reader alone
    }
    quorvel::platform::detail::MarkupScanner quick(decoded);
    const auto quick_tokens = quorvel::testing_support::markup_tokens(quick);
    if (!quick_tokens) {
        return 0;
    }
    QXmlStreamReader full(bytes.toByteArray());
    const auto full_tokens = quorvel::testing_support::markup_tokens(full);
    QUORVEL_FUZZ_CHECK(full_tokens.has_value());
    QUORVEL_FUZZ_CHECK(*quick_tokens == *full_tokens);
    return 0;
}
