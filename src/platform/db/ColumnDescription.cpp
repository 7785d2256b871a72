#include "platform/db/ColumnDescription.h"

namespace Quenda::Platform {

std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::string ColumnDescription::Declaration() const {
    std::string text = QuoteIdentifier(name) + " " + type;
    if (primaryKey) text += " primary key";
    if (autoIncrement) text += " autoincrement";
    if (notNull || primaryKey) text += " not null";
    if (defaultValue) text += " default " + *defaultValue;
    return text;
}

}  // namespace Quenda::Platform
