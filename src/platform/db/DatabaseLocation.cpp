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

bool DatabaseLocation::NamesServer(const std::string& text) {
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0 ||
           text.find('=') != std::string::npos;
}

DatabaseLocation DatabaseLocation::Parse(const std::string& text) {
    return NamesServer(text) ? Server(text) : File(text);
}

std::string DatabaseLocation::Compose(const std::string& address, const std::string& user) {
    std::string connection = address;
    // host[:port][/dbname], maybe followed by key/value pairs ("servidor/quenda sslmode=disable").
    const std::string first = address.substr(0, address.find(' '));
    if (!NamesServer(first)) {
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
    const Options options = ParseOptions(NamesServer(first) ? address : address.substr(first.size()));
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
