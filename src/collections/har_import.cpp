/*
 * Builds a collection from a parsed HAR log, with the request nodes directly under the root in log
 * order. import_har checks the log's shape, makes the root and passes each entry to HarReader,
 * which fills a node and appends it to the shared ImportedCollection. The helpers at the top read
 * missing or mistyped members as empty text or an empty list, so only the outer structure can fail
 * the import. Cookies and file contents that cannot come along are listed in not_imported.
 */
#include "collections/har_import.h"

#include <cctype>

namespace quorvel {

namespace {

std::string text_of(const JsonValue* value) {
    const std::string* s = value ? value->as_string() : nullptr;
    return s ? *s : std::string();
}

// The shared empty list is static so that the returned reference stays valid for callers that loop
// over it.
const JsonArray& array_of(const JsonValue* value) {
    static const JsonArray none;
    const JsonArray* list = value ? value->as_array() : nullptr;
    return list ? *list : none;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<KeyValue> pairs(const JsonValue* value) {
    std::vector<KeyValue> out;
    for (const JsonValue& pair : array_of(value)) {
        out.push_back({text_of(pair.find("name")), text_of(pair.find("value")), true});
    }
    return out;
}

// "GET users" for https://host/api/users?x=1: the last path segment, else the host.
std::string request_name(const std::string& method, std::string_view url) {
    std::string_view rest = url;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Trailing slashes go first: "host/api/" then ends in "api", and "host/" becomes "host", which
    // has no slash and is used whole. When nothing is left, as for an empty URL, the name is "GET
    // /".
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    const std::size_t slash = rest.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    return method + " " + std::string(last.empty() ? std::string_view("/") : last);
}

// Searches inside the type, so "application/problem+json; charset=utf-8" counts as JSON and
// "image/svg+xml" as XML. An empty or unknown type is Text.
std::string body_type_of(std::string_view mime) {
    const std::string type = lower(mime);
    if (type.find("json") != std::string::npos) {
        return "JSON";
    }
    if (type.find("xml") != std::string::npos) {
        return "XML";
    }
    if (type.find("x-www-form-urlencoded") != std::string::npos) {
        return "Form URL-encoded";
    }
    if (type.find("multipart/form-data") != std::string::npos) {
        return "Multipart form";
    }
    return "Text";
}

class HarReader {
  public:
    explicit HarReader(ImportedCollection& out) : out_(out) {}

    void entry(const JsonValue& entry);

  private:
    void note(const std::string& where, std::string what) {
        out_.not_imported.push_back({where, std::move(what)});
    }
    void body(const JsonValue* post, CollectionRequest& request, const std::string& where);

    ImportedCollection& out_;
};

void HarReader::body(const JsonValue* post, CollectionRequest& request, const std::string& where) {
    request.body_type = "None";
    if (post == nullptr || !post->as_object()) {
        return;
    }
    const std::string mime = text_of(post->find("mimeType"));
    const std::string text = text_of(post->find("text"));
    const JsonValue* params = post->find("params");
    request.body_type = body_type_of(mime);
    if (lower(mime).find("multipart/form-data") == std::string::npos) {
        // The recorded text wins; the params list stands in when the text is empty. If both give
        // nothing, the type goes back to None.
        request.body = text.empty() && params ? form_body(pairs(params)) : text;
        if (request.body.empty()) {
            request.body_type = "None";
        }
        return;
    }
    // A HAR keeps the name of an uploaded file but neither its path nor its contents.
    bool has_file = false;
    for (const JsonValue& param : array_of(params)) {
        FormPart& part = request.parts.emplace_back();
        part.name = text_of(param.find("name"));
        part.content_type = text_of(param.find("contentType"));
        // The presence of "fileName" decides, even with an empty value; `file` then holds the
        // recorded name, not a path.
        if (param.find("fileName")) {
            part.file = text_of(param.find("fileName"));
            has_file = true;
        } else {
            part.value = text_of(param.find("value"));
        }
    }
    if (has_file) {
        note(where, "file contents not in the HAR");
    }
    if (request.parts.empty() && !text.empty()) {
        note(where, "multipart body text, without its fields");
    }
}

void HarReader::entry(const JsonValue& entry) {
    const JsonValue* sent = entry.find("request");
    // There is no request name yet to tell where, so the note has an empty place. The entry adds
    // no node, and the import goes on.
    if (sent == nullptr || !sent->as_object()) {
        note("", "an entry without a request");
        return;
    }
    ImportedNode node;
    node.kind = ImportedNode::Kind::Request;
    CollectionRequest& request = node.request;
    request.method = imported_method(text_of(sent->find("method")));
    SplitUrl split = split_url(text_of(sent->find("url")));
    request.url = std::move(split.base);
    const JsonValue* query = sent->find("queryString");
    // `url` keeps just the base, so the query is taken from one source: the recorded list when
    // there is one, else what split_url cut off.
    request.params = query && query->as_array() ? pairs(query) : std::move(split.query);
    node.name = request_name(request.method, request.url);
    bool dropped_cookie_header = false;
    for (KeyValue& header : pairs(sent->find("headers"))) {
        const std::string name = lower(header.key);
        // Names starting with ":" are HTTP/2 pseudo-headers such as ":path", which repeat the
        // method and URL; a recorded content-length fits only the recorded body.
        if (name.starts_with(':') || name == "content-length") {
            continue;
        }
        if (name == "cookie") {
            dropped_cookie_header = true;
            continue;
        }
        request.headers.push_back(std::move(header));
    }
    if (dropped_cookie_header || !array_of(sent->find("cookies")).empty()) {
        note(node.name, "browser cookies");
    }
    body(sent->find("postData"), request, node.name);
    move_authorization_header(request);
    // The size before the push is the new node's index: 1 for the first request, after the root.
    // `request` refers into `node`, so the move comes last.
    out_.nodes[0].children.push_back(out_.nodes.size());
    out_.nodes.push_back(std::move(node));
}

}  // namespace

// A looser test than import_har's: a log with a wrong version or no entries passes here and is
// refused there with its own message.
bool looks_like_har(const JsonValue& document) {
    const JsonValue* log = document.find("log");
    return log != nullptr && log->as_object() != nullptr;
}

Result<ImportedCollection> import_har(const JsonValue& document) {
    const JsonValue* log = document.find("log");
    if (log == nullptr || !log->as_object()) {
        return std::unexpected(make_error("not a HAR file: it has no \"log\" object"));
    }
    const std::string version = text_of(log->find("version"));
    if (!version.empty() && version != "1.2" && version != "1.1") {
        return std::unexpected(
            make_error("not a HAR 1.2 file: its version is \"" + version + "\""));
    }
    const JsonValue* entries = log->find("entries");
    if (entries == nullptr || !entries->as_array()) {
        return std::unexpected(make_error("not a HAR 1.2 file: its log has no \"entries\" list"));
    }
    ImportedCollection out;
    out.format = "HAR 1.2";
    const JsonValue* creator = log->find("creator");
    const std::string creator_name = creator ? text_of(creator->find("name")) : std::string();
    out.name = creator_name.empty() ? "Imported requests" : "Requests from " + creator_name;
    // The root must exist before the first entry is read, since each request appends its index to
    // nodes[0].children.
    out.nodes.emplace_back();
    out.nodes[0].name = out.name;
    HarReader reader(out);
    for (const JsonValue& entry : *entries->as_array()) {
        reader.entry(entry);
    }
    return out;
}

}  // namespace quorvel
