// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/DatabaseLocation.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace Quenda::Platform {

namespace {

struct OptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsFree>;

Options ParseOptions(const std::string& connection) {
    char* error = nullptr;
    Options options(PQconninfoParse(connection.c_str(), &error));
    // The message may quote the text, and the text may hold a password: it is dropped.
    PQfreemem(error);
    return options;
}

// A value in libpq's key/value syntax: quoted, with backslashes and quotes escaped.
std::string Quoted(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// The options that are set, as key/value pairs, leaving out the password and the user when
// asked; the rest in libpq's order.
std::string Pairs(const PQconninfoOption* options, bool withUser, const std::string& user) {
    std::string text;
    auto add = [&text](const std::string& key, const std::string& value) {
        if (!text.empty()) text += ' ';
        text += key + "=" + Quoted(value);
    };
    for (const PQconninfoOption* option = options; option && option->keyword; ++option) {
        const std::string keyword = option->keyword;
        // The client key's passphrase is as secret as the password.
        if (!option->val || keyword == "password" || keyword == "sslpassword") continue;
        if (keyword == "user" && !withUser) continue;
        add(keyword, option->val);
    }
    if (!user.empty()) add("user", user);
    return text;
}

// Text that libpq reads as it stands.
bool IsConnectionText(const std::string& text) {
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0 ||
           text.find('=') != std::string::npos;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// host:port or host:port/dbname, the form the "Base de datos" section offers; the port keeps it
// apart from a file name.
bool IsHostAddress(const std::string& text) {
    const std::size_t slash = text.find('/');
    const std::string address = text.substr(0, slash);
    if (slash != std::string::npos) {
        const std::string dbname = text.substr(slash + 1);
        if (dbname.empty() || dbname.find('/') != std::string::npos) return false;
    }
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string host = address.substr(0, colon);
    const std::string port = address.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    if (host.front() == '[') return host.size() > 2 && host.back() == ']';
    for (const char c : host)
        if (!IsHostCharacter(c)) return false;
    return true;
}

// This computer: a Unix socket (a folder), the loopback addresses, or no host at all.
bool OnThisComputer(const std::string& host) {
    return host.empty() || host.front() == '/' || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

DatabaseLocation DatabaseLocation::File(std::filesystem::path file) {
    DatabaseLocation location;
    location.file_ = std::move(file);
    return location;
}

DatabaseLocation DatabaseLocation::Server(std::string connection) {
    DatabaseLocation location;
    location.server_ = true;
    location.connection_ = std::move(connection);
    return location;
}

// host:port[/dbname] may be followed by key/value pairs ("servidor:5432/quenda sslmode=disable").
bool DatabaseLocation::NamesServer(const std::string& text) {
    return IsHostAddress(text.substr(0, text.find(' '))) || IsConnectionText(text);
}

DatabaseLocation DatabaseLocation::Parse(const std::string& text) {
    if (IsHostAddress(text.substr(0, text.find(' ')))) return Server(Compose(text, {}));
    return IsConnectionText(text) ? Server(text) : File(text);
}

std::optional<DatabaseLocation> DatabaseLocation::Resolve(const std::string& text, std::string& problem) {
    if (NamesServer(text)) return Parse(text);
    if (text.empty()) {
        problem = "falta el nombre del archivo o la dirección del servidor";
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(text, error);
    if (error) {
        problem = "la ruta no es válida";
        return std::nullopt;
    }
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status)) {
        if (std::filesystem::is_regular_file(status)) return File(file);
        problem = "no es un archivo";
        return std::nullopt;
    }
    if (file.extension() != ".db") {
        problem = "no existe ese archivo ni es la dirección de un servidor (un archivo nuevo termina en .db; "
                  "un servidor se escribe servidor:puerto/base o postgresql://…)";
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(file.parent_path(), error)) {
        problem = "no existe la carpeta " + file.parent_path().string();
        return std::nullopt;
    }
    return File(file);
}

std::string DatabaseLocation::Compose(const std::string& address, const std::string& user) {
    std::string connection = address;
    // host[:port][/dbname], maybe followed by key/value pairs ("servidor/quenda sslmode=disable").
    const std::string first = address.substr(0, address.find(' '));
    if (!IsConnectionText(first)) {
        const std::string pairs = first.size() < address.size() ? address.substr(first.size() + 1) : std::string();
        std::string rest = first;
        std::string dbname;
        if (const auto slash = rest.find('/'); slash != std::string::npos) {
            dbname = rest.substr(slash + 1);
            rest.resize(slash);
        }
        std::string port;
        if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
            port = rest.substr(colon + 1);
            rest.resize(colon);
        }
        // An IPv6 host is written in brackets, so its colons are not taken for the port's.
        if (rest.size() > 2 && rest.front() == '[' && rest.back() == ']') rest = rest.substr(1, rest.size() - 2);
        connection.clear();
        if (!rest.empty()) connection += "host=" + Quoted(rest);
        if (!port.empty()) connection += " port=" + Quoted(port);
        if (!dbname.empty()) connection += " dbname=" + Quoted(dbname);
        // The records travel encrypted to a server elsewhere unless the text or the
        // environment says otherwise.
        if (!OnThisComputer(rest) && pairs.find("sslmode") == std::string::npos && !std::getenv("PGSSLMODE")) {
            connection += " sslmode='require'";
        }
        if (!pairs.empty()) connection += " " + pairs;
    }
    const Options options = ParseOptions(connection);
    if (!options) return {};
    return Pairs(options.get(), user.empty(), user);
}

bool DatabaseLocation::HoldsSecret(const std::string& address) {
    const std::string first = address.substr(0, address.find(' '));
    const Options options = ParseOptions(IsConnectionText(first) ? address : address.substr(first.size()));
    if (!options) return true;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        const std::string keyword = option->keyword;
        if (option->val && (keyword == "password" || keyword == "sslpassword")) return true;
    }
    return false;
}

std::string DatabaseLocation::WithPassword(const std::string& connection, const std::string& password) {
    return connection + " password=" + Quoted(password);
}

std::string DatabaseLocation::Describe() const {
    if (!server_) return file_.string();
    const Options options = ParseOptions(connection_);
    if (!options) return "(dirección del servidor no válida)";
    const std::string pairs = Pairs(options.get(), true, {});
    return pairs.empty() ? "(servidor según el entorno PG*)" : pairs;
}

}  // namespace Quenda::Platform
