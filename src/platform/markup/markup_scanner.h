#pragma once

// Inside the platform library: a quick reader for the plain, well-formed XML our templates are
// written in (elements, attributes, text, comments, the five entities and character references,
// the two namespaces declared on the root). QXmlStreamReader spends more time on one history row
// than building its widgets does. Anything outside that subset, and every malformed input, stops
// the scanner with an error; the loader then reads the text again with QXmlStreamReader, which
// gives the position and wording of the problem.

#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

#include <vector>

namespace quorvel::platform::detail {

// One attribute; the views stay valid until the next call to readNext.
class ScannedAttribute {
  public:
    QStringView name() const { return name_; }
    QStringView qualifiedName() const { return qualified_; }
    QStringView namespaceUri() const { return uri_; }
    QStringView value() const { return decoded_.isNull() ? QStringView(raw_) : decoded_; }

  private:
    friend class MarkupScanner;
    QStringView qualified_;
    QStringView name_;
    QStringView uri_;
    QStringView raw_;
    QString decoded_;
};

class ScannedAttributes {
  public:
    // The value of the unprefixed attribute `name`; a null view when there is none.
    QStringView value(QLatin1String name) const;
    bool isEmpty() const { return count_ == 0; }
    const ScannedAttribute* begin() const { return items_.data(); }
    const ScannedAttribute* end() const { return items_.data() + count_; }

  private:
    friend class MarkupScanner;
    std::vector<ScannedAttribute> items_;
    std::size_t count_ = 0;
};

// The token stream of QXmlStreamReader for the subset above, under the same member names, so
// the loader reads either. Positions are not tracked: an error is only a signal to read again.
class MarkupScanner {
  public:
    explicit MarkupScanner(QString text);
    MarkupScanner(const MarkupScanner&) = delete;
    MarkupScanner& operator=(const MarkupScanner&) = delete;

    QXmlStreamReader::TokenType readNext();
    bool atEnd() const { return at_end_; }
    bool hasError() const { return error_; }
    QXmlStreamReader::Error error() const {
        return error_ ? QXmlStreamReader::CustomError : QXmlStreamReader::NoError;
    }
    QString errorString() const { return QStringLiteral("outside the quick reader's subset"); }
    qint64 lineNumber() const { return 0; }
    qint64 columnNumber() const { return 0; }

    QStringView name() const { return name_; }
    QStringView qualifiedName() const { return qualified_; }
    QStringView namespaceUri() const { return uri_; }
    QStringView text() const { return text_token_; }
    bool isWhitespace() const;
    const ScannedAttributes& attributes() const { return attributes_; }
    // Declarations are only taken on the root element (the scanner stops on any other).
    QXmlStreamNamespaceDeclarations namespaceDeclarations() const {
        return depth_ == 1 && token_ == QXmlStreamReader::StartElement
                   ? declarations_
                   : QXmlStreamNamespaceDeclarations();
    }

  private:
    QXmlStreamReader::TokenType fail();
    QXmlStreamReader::TokenType start_tag();
    QXmlStreamReader::TokenType end_tag();
    QXmlStreamReader::TokenType characters();
    bool skip_comment();
    // The steps of a start tag; each answers false for text outside the subset.
    // The attributes up to the tag's ">" or "/>" (which leaves its end element pending).
    bool read_attributes();
    // Steps past the ">" or "/>" at the current position.
    bool close_start_tag();
    // One name="value" pair, added to the attributes; a name given twice fails.
    bool read_attribute();
    // The quoted value at the current position, decoded when it holds references.
    bool read_attribute_value(ScannedAttribute& attribute);
    // Moves the namespace declarations (the root's only) out of the attributes.
    bool take_namespace_declarations();
    // Turns each attribute's prefix, held in its uri until then, into its namespace.
    bool resolve_attribute_prefixes();
    bool read_name(QStringView& qualified, QStringView& local, QStringView& prefix);
    bool decode(QStringView raw, QString& out, bool attribute) const;
    bool resolve(QStringView prefix, QStringView& uri) const;
    void skip_space();

    QString text_;
    // The text read through a view: indexing the QString itself checks for sharing on every
    // character, which the scanner's loops feel.
    QStringView source_;
    qsizetype at_ = 0;
    QXmlStreamReader::TokenType token_ = QXmlStreamReader::NoToken;
    bool at_end_ = false;
    bool error_ = false;
    bool pending_end_ = false;
    bool root_done_ = false;
    int depth_ = 0;
    std::vector<QStringView> open_;
    QStringView name_;
    QStringView qualified_;
    QStringView uri_;
    QStringView text_token_;
    QString decoded_text_;
    ScannedAttributes attributes_;
    QXmlStreamNamespaceDeclarations declarations_;
    QString default_uri_;
    QString x_uri_;
};

}  // namespace quorvel::platform::detail
