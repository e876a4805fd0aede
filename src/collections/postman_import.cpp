/*
 * Reads an exported Postman collection from parsed JSON into a flat list of nodes joined by child
 * indexes. import_postman checks the shape and the schema version, creates the root at nodes[0],
 * then lets one PostmanReader walk the item tree depth first. Folder names and the auth in force
 * travel down as arguments, while nodes, variables and the notes on what was left out gather in
 * the one ImportedCollection the reader refers to. Missing members mostly read as empty text or an
 * empty list; only a wrong shape or schema makes the import fail.
 */
#include "collections/postman_import.h"

#include <optional>
#include <vector>

namespace quorvel {

namespace {

// Accepts the collection itself or one wrapped in a `collection` member. Only the presence of
// `info` and `item` is tested, not their types, and nullptr means that neither shape fits. The
// result can be the document's own address, so it must not outlive the document.
const JsonValue* inner_collection(const JsonValue& document) {
    if (const JsonValue* wrapped = document.find("collection");
        wrapped && wrapped->find("info") && wrapped->find("item")) {
        return wrapped;
    }
    return document.find("info") && document.find("item") ? &document : nullptr;
}

// A scalar as text (Postman writes some values as numbers or booleans); "" otherwise.
std::string text_of(const JsonValue* value) {
    // A missing member reads as empty text, so callers pass the result of find() straight in
    // without a check of their own.
    if (value == nullptr) {
        return {};
    }
    if (const std::string* s = value->as_string()) {
        return *s;
    }
    if (const std::int64_t* i = value->as_int()) {
        return std::to_string(*i);
    }
    if (const std::uint64_t* u = value->as_uint()) {
        return std::to_string(*u);
    }
    if (const bool* b = value->as_bool()) {
        return *b ? "true" : "false";
    }
    if (const double* d = value->as_double()) {
        return std::to_string(*d);
    }
    return {};
}

// Only a JSON boolean counts: a `disabled` given as the text "true" reads as false, and the row
// stays enabled.
bool is_true(const JsonValue* value) {
    return value != nullptr && value->as_bool() != nullptr && *value->as_bool();
}

// A description is a text or {"content": text}.
std::string description_of(const JsonValue* value) {
    if (value != nullptr && value->as_object()) {
        return text_of(value->find("content"));
    }
    return text_of(value);
}

// An empty parent stands for the root, so a top-level folder is just `Users`, and a request inside
// it becomes `Users / Get user`.
std::string join_where(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + " / " + std::string(name);
}

// Walks the item tree and appends to one collection. Nodes are addressed by index, not by
// reference, since out_.nodes grows during the walk and may move its elements. The `where`
// arguments carry the path used in notes, and `inherited` carries the auth in force at the
// enclosing level.
class PostmanReader {
  public:
    explicit PostmanReader(ImportedCollection& out) : out_(out) {}

    void items(const JsonValue* value, std::size_t parent, const std::string& where,
               const std::optional<Auth>& inherited);
    std::optional<Auth> auth(const JsonValue* value, const std::string& where,
                             const std::optional<Auth>& inherited);
    void events(const JsonValue* events, const std::string& where);
    void variables(const JsonValue* variables);

  private:
    void note(const std::string& where, std::string what) {
        out_.not_imported.push_back({where, std::move(what)});
    }
    void request(const JsonValue& item, std::size_t parent, const std::string& where,
                 const std::optional<Auth>& inherited);
    void url(const JsonValue* value, CollectionRequest& request, const std::string& where);
    std::vector<KeyValue> rows(const JsonValue* value, const std::string& where,
                               std::string_view kind, bool note_disabled);
    void headers(const JsonValue* value, CollectionRequest& request, const std::string& where);
    void body(const JsonValue* value, CollectionRequest& request, const std::string& where);
    std::vector<FormPart> form_parts(const JsonValue* value, const std::string& where);

    // Not owned: the collection must outlive the reader.
    ImportedCollection& out_;
};

// One auth parameter: v2.1 lists {"key", "value"} pairs, v2.0 has an object of members.
std::string auth_parameter(const JsonValue* block, std::string_view name) {
    if (block == nullptr) {
        return {};
    }
    // The shape of the block decides, not the schema version. The first pair with the name wins,
    // and a name that is not listed reads as empty text.
    if (const JsonArray* pairs = block->as_array()) {
        for (const JsonValue& pair : *pairs) {
            if (text_of(pair.find("key")) == name) {
                return text_of(pair.find("value"));
            }
        }
        return {};
    }
    return text_of(block->find(name));
}

// The auth an item sets: nullopt when it sets none (it inherits), "noauth" is no auth.
std::optional<Auth> PostmanReader::auth(const JsonValue* value, const std::string& where,
                                        const std::optional<Auth>& inherited) {
    // Two empty cases are kept apart: nullopt means that no level so far has set an auth, while an
    // Auth of kind None is a setting of its own that replaces the inherited one for the levels
    // below.
    if (value == nullptr || value->is_null() || !value->as_object()) {
        return inherited;
    }
    const std::string type = text_of(value->find("type"));
    // The parameters sit in a member named after the type, such as `bearer` for type "bearer". It
    // may be missing; auth_parameter then gives empty fields.
    const JsonValue* block = value->find(type);
    Auth auth;
    if (type == "noauth") {
        return auth;
    }
    if (type == "basic") {
        auth.kind = AuthKind::Basic;
        auth.username = auth_parameter(block, "username");
        auth.password = auth_parameter(block, "password");
    } else if (type == "bearer") {
        auth.kind = AuthKind::Bearer;
        auth.token = auth_parameter(block, "token");
    } else if (type == "apikey") {
        auth.kind = AuthKind::ApiKey;
        auth.key = auth_parameter(block, "key");
        auth.value = auth_parameter(block, "value");
        auth.in_query = auth_parameter(block, "in") == "query";
    } else if (type == "inherit" || type.empty()) {
        return inherited;
    } else {
        // An unsupported scheme gives kind None, not the parent's auth, and the levels below
        // inherit that None. The note is written once, at the level that sets the scheme, not
        // again for each request that inherits it.
        note(where, "auth " + type);
    }
    return auth;
}

void PostmanReader::events(const JsonValue* events, const std::string& where) {
    const JsonArray* list = events ? events->as_array() : nullptr;
    if (list == nullptr) {
        return;
    }
    // Scripts are not carried over: an entry leaves only a note, whatever its script holds.
    for (const JsonValue& event : *list) {
        const std::string listen = text_of(event.find("listen"));
        note(where, listen == "prerequest" ? "pre-request script"
                    : listen == "test"     ? "tests"
                                           : "script " + listen);
    }
}

void PostmanReader::variables(const JsonValue* variables) {
    const JsonArray* list = variables ? variables->as_array() : nullptr;
    if (list == nullptr) {
        return;
    }
    for (const JsonValue& variable : *list) {
        std::string key = text_of(variable.find("key"));
        // A variable without a key goes by its id; one with neither is still kept, under an empty
        // name. Disabled variables are kept too, with enabled false.
        if (key.empty()) {
            key = text_of(variable.find("id"));
        }
        out_.variables.push_back(
            {std::move(key), text_of(variable.find("value")), !is_true(variable.find("disabled"))});
    }
}

// Shared by query, headers and form fields. With note_disabled false, a disabled row stays in the
// list with enabled false. With true it is dropped and noted, which form fields need because
// form_body writes every row it is given.
std::vector<KeyValue> PostmanReader::rows(const JsonValue* value, const std::string& where,
                                          std::string_view kind, bool note_disabled) {
    std::vector<KeyValue> out;
    const JsonArray* list = value ? value->as_array() : nullptr;
    if (list == nullptr) {
        return out;
    }
    for (const JsonValue& row : *list) {
        KeyValue kv{text_of(row.find("key")), text_of(row.find("value")),
                    !is_true(row.find("disabled"))};
        // Tested before the disabled check, so a blank row disappears without a note.
        if (kv.key.empty() && kv.value.empty()) {
            continue;
        }
        if (!kv.enabled && note_disabled) {
            note(where, "disabled " + std::string(kind) + " `" + kv.key + "`");
            continue;
        }
        out.push_back(std::move(kv));
    }
    return out;
}

void PostmanReader::url(const JsonValue* value, CollectionRequest& request,
                        const std::string& where) {
    std::string raw;
    const JsonValue* query = nullptr;
    if (value != nullptr && value->as_object()) {
        raw = text_of(value->find("raw"));
        query = value->find("query");
        if (raw.empty()) {
            // Put together from its parts when the export holds no raw text.
            const auto joined = [](const JsonValue* part, std::string_view separator) {
                if (part == nullptr || !part->as_array()) {
                    return text_of(part);
                }
                std::string text;
                // Pieces are texts or objects holding a `value`. The separator waits until some
                // text is there, so `api` and `test` joined by "." give `api.test` with no leading
                // dot.
                for (const JsonValue& piece : *part->as_array()) {
                    text += (text.empty() ? "" : std::string(separator)) +
                            (piece.as_object() ? text_of(piece.find("value")) : text_of(&piece));
                }
                return text;
            };
            const std::string protocol = text_of(value->find("protocol"));
            const std::string port = text_of(value->find("port"));
            const std::string path = joined(value->find("path"), "/");
            // Punctuation comes only with the part it belongs to: host `api`, port 8080 and path
            // `v1/users` make `api:8080/v1/users`, with no `://` in front when the protocol is
            // missing.
            raw = (protocol.empty() ? "" : protocol + "://") + joined(value->find("host"), ".") +
                  (port.empty() ? "" : ":" + port) + (path.empty() ? "" : "/" + path);
        }
    } else {
        raw = text_of(value);
    }
    // The text is split even when a query list exists, so the stored URL holds neither query nor
    // fragment.
    SplitUrl split = split_url(raw);
    request.url = std::move(split.base);
    // A query list replaces the pairs parsed from the text, even when the list is empty. Its rows
    // can be disabled, while split_url marks each pair enabled.
    request.params = query != nullptr && query->as_array() ? rows(query, where, "query", false)
                                                           : std::move(split.query);
    if (split.had_fragment) {
        note(where, "URL fragment");
    }
}

void PostmanReader::headers(const JsonValue* value, CollectionRequest& request,
                            const std::string& where) {
    if (value != nullptr && value->as_string()) {
        // The older string form: one "Name: value" per line.
        std::string_view text = *value->as_string();
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                // Cut at the first colon, so `Host: api:80` keeps the value `api:80`. A line
                // without a colon is dropped. Lines are split at the line feed alone, which is why
                // a trailing carriage return is stripped from the value.
                std::string_view name = line.substr(0, colon);
                std::string_view rest = line.substr(colon + 1);
                while (!rest.empty() && rest.front() == ' ') {
                    rest.remove_prefix(1);
                }
                while (!rest.empty() && rest.back() == '\r') {
                    rest.remove_suffix(1);
                }
                request.headers.push_back({std::string(name), std::string(rest), true});
            }
            text = end == std::string_view::npos ? "" : text.substr(end + 1);
        }
        return;
    }
    // Disabled headers stay in the list, switched off, so nothing is noted for them.
    request.headers = rows(value, where, "header", false);
}

// Goes by the `language` option first and by the Content-Type header second, so the headers must
// be stored before the body is read. The match is by substring: `application/vnd.api+json` gives
// JSON and `html` gives Text. body must not be null, since it is used unchecked.
std::string raw_body_type(const JsonValue* body, const CollectionRequest& request) {
    const JsonValue* options = body->find("options");
    const JsonValue* raw = options ? options->find("raw") : nullptr;
    std::string language = text_of(raw ? raw->find("language") : nullptr);
    if (language.empty()) {
        for (const KeyValue& header : request.headers) {
            if (header.enabled && (header.key == "Content-Type" || header.key == "content-type")) {
                // There is no break, so the last matching enabled header wins.
                language = header.value;
            }
        }
    }
    if (language.find("json") != std::string::npos) {
        return "JSON";
    }
    if (language.find("xml") != std::string::npos) {
        return "XML";
    }
    return "Text";
}

// The paths of a form-data file field: its "src" is one path or a list of them.
std::vector<std::string> file_paths(const JsonValue* src) {
    std::vector<std::string> paths;
    if (src != nullptr && src->as_array()) {
        for (const JsonValue& path : *src->as_array()) {
            paths.push_back(text_of(&path));
        }
    } else {
        paths.push_back(text_of(src));
    }
    // A missing src arrives here as one empty path, so an empty result tells the caller that no
    // file was named.
    std::erase(paths, std::string());
    return paths;
}

// Text fields become text parts; a file field becomes one file part per path in its "src" (a
// path or a list of paths), with no size since the file was not seen.
std::vector<FormPart> PostmanReader::form_parts(const JsonValue* value, const std::string& where) {
    std::vector<FormPart> parts;
    const JsonArray* list = value ? value->as_array() : nullptr;
    if (list == nullptr) {
        return parts;
    }
    for (const JsonValue& field : *list) {
        FormPart part;
        part.name = text_of(field.find("key"));
        part.content_type = text_of(field.find("contentType"));
        part.enabled = !is_true(field.find("disabled"));
        // Anything not marked `file`, a missing type included, is a text field; one with neither
        // name nor value is dropped.
        if (text_of(field.find("type")) != "file") {
            part.value = text_of(field.find("value"));
            if (!part.name.empty() || !part.value.empty()) {
                parts.push_back(std::move(part));
            }
            continue;
        }
        std::vector<std::string> paths = file_paths(field.find("src"));
        if (paths.empty()) {
            note(where, "form-data file field `" + part.name + "` without a file");
        }
        for (std::string& path : paths) {
            // part is copied, not moved, so each path keeps the field's name, content type and
            // enabled state: `pics` with `a.png` and `b.png` gives two parts named `pics`. Without
            // a path the loop adds nothing, and the note above is the field's only trace.
            FormPart& added = parts.emplace_back(part);
            added.file = std::move(path);
        }
    }
    return parts;
}

void PostmanReader::body(const JsonValue* value, CollectionRequest& request,
                         const std::string& where) {
    // Set first, so that the early return and an unknown mode both leave the type at "None".
    request.body_type = "None";
    if (value == nullptr || !value->as_object()) {
        return;
    }
    const std::string mode = text_of(value->find("mode"));
    if (mode == "raw") {
        request.body = text_of(value->find("raw"));
        // An empty raw text counts as no body. Otherwise the type may depend on the headers
        // already stored in request.
        request.body_type = request.body.empty() ? "None" : raw_body_type(value, request);
    } else if (mode == "urlencoded") {
        // Disabled fields are dropped and noted here, since the encoded text has no place for an
        // enabled flag.
        request.body = form_body(rows(value->find("urlencoded"), where, "form field", true));
        request.body_type = "Form URL-encoded";
    } else if (mode == "formdata") {
        // Multipart fields keep their own enabled state, so disabled ones stay in parts and need
        // no note.
        request.parts = form_parts(value->find("formdata"), where);
        request.body_type = "Multipart form";
    } else if (!mode.empty()) {
        note(where, mode + " body");
    }
}

void PostmanReader::request(const JsonValue& item, std::size_t parent, const std::string& where,
                            const std::optional<Auth>& inherited) {
    ImportedNode node;
    node.kind = ImportedNode::Kind::Request;
    node.name = text_of(item.find("name"));
    if (node.name.empty()) {
        node.name = "Untitled request";
    }
    const std::string here = join_where(where, node.name);
    const JsonValue* described = item.find("request");
    // Refers into the local node, so it must not be used after node is moved into the list at the
    // end.
    CollectionRequest& request = node.request;
    // A request given as plain text is only its URL and is read as a GET.
    if (described != nullptr && described->as_string()) {
        request.method = "GET";
        url(described, request, here);
        request.body_type = "None";
    } else if (described != nullptr && described->as_object()) {
        request.method = imported_method(text_of(described->find("method")));
        url(described->find("url"), request, here);
        // Must come before body(), which may look up the Content-Type among the stored headers.
        headers(described->find("header"), request, here);
        body(described->find("body"), request, here);
        // The result is nullopt when neither the request nor a level above sets an auth;
        // request.auth then keeps its default.
        if (std::optional<Auth> own = auth(described->find("auth"), here, inherited)) {
            request.auth = std::move(*own);
        }
        for (std::string_view setting : {"proxy", "certificate"}) {
            // Presence alone is noted, whatever the setting holds.
            if (described->find(setting)) {
                note(here, std::string(setting) + " settings");
            }
        }
        if (!description_of(described->find("description")).empty()) {
            note(here, "request description");
        }
    } else {
        request.method = "GET";
        request.body_type = "None";
    }
    // Has to follow the auth step above: it does nothing once an auth other than None is set, so
    // the request's own or inherited auth wins and an Authorization header then stays a header.
    move_authorization_header(request);
    events(item.find("event"), here);
    if (const JsonValue* responses = item.find("response");
        responses && responses->as_array() && !responses->as_array()->empty()) {
        note(here, "saved responses");
    }
    // The index is taken before the push: with 5 nodes present, the new one lands at index 5.
    out_.nodes[parent].children.push_back(out_.nodes.size());
    out_.nodes.push_back(std::move(node));
}

// Goes through the entries in file order, so a folder comes before its contents in out_.nodes. The
// recursion is as deep as the folders nest.
void PostmanReader::items(const JsonValue* value, std::size_t parent, const std::string& where,
                          const std::optional<Auth>& inherited) {
    const JsonArray* list = value ? value->as_array() : nullptr;
    if (list == nullptr) {
        return;
    }
    for (const JsonValue& item : *list) {
        if (!item.as_object()) {
            continue;
        }
        const JsonValue* children = item.find("item");
        // An entry is a folder only when it has `item` and no `request`. One with both is read as
        // a request, and its children are not visited.
        if (children == nullptr || item.find("request") != nullptr) {
            request(item, parent, where, inherited);
            continue;
        }
        ImportedNode folder;
        folder.name = text_of(item.find("name"));
        if (folder.name.empty()) {
            folder.name = "Untitled folder";
        }
        folder.description = description_of(item.find("description"));
        const std::string here = join_where(where, folder.name);
        // The folder is pushed before its children are read, so its slot exists when they register
        // under this index. The index stays valid while the vector grows; a reference to the
        // folder would not.
        const std::size_t index = out_.nodes.size();
        out_.nodes[parent].children.push_back(index);
        out_.nodes.push_back(std::move(folder));
        events(item.find("event"), here);
        // What the folder sets, or else what it inherited, becomes the inherited auth of its
        // children.
        const std::optional<Auth> folder_auth = auth(item.find("auth"), here, inherited);
        items(children, index, here, folder_auth);
    }
}

}  // namespace

// Tests the shape only: a document that passes can still be refused by import_postman for its
// schema.
bool looks_like_postman(const JsonValue& document) {
    return inner_collection(document) != nullptr;
}

Result<ImportedCollection> import_postman(const JsonValue& document) {
    const JsonValue* collection = inner_collection(document);
    if (collection == nullptr) {
        return std::unexpected(
            make_error("not a Postman collection: it has no \"info\" and \"item\" members"));
    }
    const JsonValue* info = collection->find("info");
    const std::string schema = text_of(info->find("schema"));
    ImportedCollection out;
    // The version is looked for anywhere in the schema text. A missing schema matches neither
    // version and ends in the error below, which says "not given" instead of quoting it.
    if (schema.find("v2.1") != std::string::npos) {
        out.format = "Postman Collection v2.1";
    } else if (schema.find("v2.0") != std::string::npos) {
        out.format = "Postman Collection v2.0";
    } else {
        return std::unexpected(
            make_error("not a Postman Collection v2.0 or v2.1: its schema is " +
                       (schema.empty() ? std::string("not given") : "\"" + schema + "\"")));
    }
    out.name = text_of(info->find("name"));
    if (out.name.empty()) {
        out.name = "Imported collection";
    }
    out.description = description_of(info->find("description"));
    // The root must exist before items() writes child indexes into nodes[0]; its kind is Folder by
    // default.
    out.nodes.emplace_back();
    out.nodes[0].name = out.name;
    out.nodes[0].description = out.description;
    PostmanReader reader(out);
    // The empty place marks notes about the collection itself; not_imported_summary prints the
    // collection's name there.
    reader.events(collection->find("event"), "");
    reader.variables(collection->find("variable"));
    // Nothing encloses the root, so it starts from nullopt. A collection without an auth passes
    // that on until a folder or request sets one.
    const std::optional<Auth> root_auth = reader.auth(collection->find("auth"), "", std::nullopt);
    reader.items(collection->find("item"), 0, "", root_auth);
    return out;
}

}  // namespace quorvel
