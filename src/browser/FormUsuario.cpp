// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FormUsuario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "browser/NumeroEscrito.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "records/Usuario.h"

namespace Quenda {

namespace {

// A field absent from the layout reads as empty text, so callers treat it like one left blank.
std::string TextOf(const Platform::InputField* field) { return field == nullptr ? std::string() : field->text(); }

void SetTextOf(Platform::InputField* field, std::string text) {
    if (field != nullptr) field->SetText(std::move(text));
}

// Accepts the text only when the whole of it is one decimal integer: "175" gives 175, while "175
// cm" stops at the space and gives nothing. Empty text, a leading space or plus sign, and a value
// beyond 32 bits are refused as well.
std::optional<std::int32_t> ReadInteger(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Keeps empty pieces and returns at least one: "5/3/2010" gives "5", "3" and "2010", while
// "5//2010" has an empty middle piece.
std::vector<std::string> SplitAtSlash(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto slash = text.find('/', start);
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return pieces;
        // After a trailing slash start equals the text's size, which substr accepts, giving a last
        // empty piece.
        start = slash + 1;
    }
}

void Problem(Platform::Label* label, std::string text) {
    // Logged first, because the move below gives the text away.
    Platform::Log::Warning(text);
    if (label != nullptr) label->text = std::move(text);
}

}  // namespace

void FormUsuario::ClearProblems() {
    if (AlturaProblema) AlturaProblema->text.clear();
    if (PesoProblema) PesoProblema->text.clear();
}

// Only the two names decide this; height and weight are judged in GetModelObject, which can say
// what is wrong with each.
bool FormUsuario::IsValid() { return !TextOf(Nombre.get()).empty() && !TextOf(Apellido.get()).empty(); }

void FormUsuario::Load() {
    // Comes before the early returns, so old messages go away even when nothing is loaded.
    ClearProblems();
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    // The row carries only an ID and a label, so the full record is looked up by ID. The pointer
    // below refers into this vector, which must outlive the filling of the fields.
    const auto usuarios = db->readAll<Models::Usuario>();
    const Models::Usuario* usuario = nullptr;
    for (const auto& candidate : usuarios) {
        if (candidate.ID == item->ID) {
            usuario = &candidate;
            break;
        }
    }
    if (usuario == nullptr) return;

    SetTextOf(Nombre.get(), usuario->Nombre);
    SetTextOf(Apellido.get(), usuario->Apellido);
    if (Sexo) {
        const std::string sexo = usuario->Sexo.value_or("");
        // A missing and an empty value both select option 0; "M" selects 1 and other text selects
        // 2.
        Sexo->SetValue(sexo.empty() ? 0 : (sexo == "M" ? 1 : 2));
    }
    const std::string fechaNac = usuario->FechaNac.value_or("");
    std::vector<std::string> pieces;
    if (!fechaNac.empty()) pieces = SplitAtSlash(fechaNac);
    // A stored date with fewer than three pieces leaves the missing fields empty.
    pieces.resize(std::max<std::size_t>(pieces.size(), 3));
    SetTextOf(Dia.get(), pieces[0]);
    SetTextOf(Mes.get(), pieces[1]);
    SetTextOf(Anio.get(), pieces[2]);
    // A stored 0 means not given and is shown as a blank. Shown as "0" it would fail the range
    // check on the next save.
    SetTextOf(Altura.get(), usuario->Altura != 0 ? std::to_string(usuario->Altura) : std::string());
    SetTextOf(Peso.get(), usuario->Peso != 0 ? Platform::Locale::FormatNumber(usuario->Peso, "G") : std::string());
    SetTextOf(Equipo.get(), usuario->Equipo.value_or(""));
    SetTextOf(Observacion.get(), usuario->Observacion.value_or(""));
}

std::any FormUsuario::GetModelObject() {
    Models::Usuario usuario;
    usuario.Nombre = TextOf(Nombre.get());
    usuario.Apellido = TextOf(Apellido.get());
    if (Sexo && Sexo->value() != 0) usuario.Sexo = Sexo->value() == 1 ? "M" : "F";
    const std::string dia = TextOf(Dia.get()), mes = TextOf(Mes.get()), anio = TextOf(Anio.get());
    // With any part blank the date stays unset; otherwise it gets the form that Load splits again,
    // such as "5/3/2010".
    if (!dia.empty() && !mes.empty() && !anio.empty()) usuario.FechaNac = dia + "/" + mes + "/" + anio;
    ClearProblems();
    // A flag instead of an early return, so that a bad height and a bad weight are both reported
    // in one attempt.
    bool readable = true;
    if (const std::string altura = TextOf(Altura.get()); !altura.empty()) {
        const auto value = ReadInteger(altura);
        if (!value) {
            Problem(AlturaProblema.get(), "«" + altura + "» no es una altura: escriba los cm sin decimales, p. ej. 175");
            readable = false;
        } else if (*value < AlturaMinima || *value > AlturaMaxima) {
            Problem(AlturaProblema.get(), "La altura debe estar entre " + std::to_string(AlturaMinima) + " y " +
                                              std::to_string(AlturaMaxima) + " cm");
            readable = false;
        } else {
            usuario.Altura = *value;
        }
    }
    if (const std::string peso = TextOf(Peso.get()); !peso.empty()) {
        // Weights may have decimals, which ReadInteger would refuse.
        const auto value = NumeroEscrito::Leer(peso);
        if (!value) {
            Problem(PesoProblema.get(), "«" + peso + "» no es un peso: escriba los kg, p. ej. " +
                                            Platform::Locale::FormatNumber(72.5f, "0.0"));
            readable = false;
        } else if (*value < PesoMinimo || *value > PesoMaximo) {
            Problem(PesoProblema.get(), "El peso debe estar entre " + Platform::Locale::FormatNumber(PesoMinimo, "0") +
                                            " y " + Platform::Locale::FormatNumber(PesoMaximo, "0") + " kg");
            readable = false;
        } else {
            usuario.Peso = *value;
        }
    }
    // The empty any is the signal both saves test before their any_cast, which would throw on it.
    if (!readable) return {};
    // Blank texts leave the optional members unset instead of storing empty strings.
    if (const std::string equipo = TextOf(Equipo.get()); !equipo.empty()) usuario.Equipo = equipo;
    if (const std::string observacion = TextOf(Observacion.get()); !observacion.empty()) usuario.Observacion = observacion;
    // Gives 0 when no list was chosen. SaveEdit uses this value too, so an edited record is
    // written with the list chosen at that moment.
    usuario.ListaID = Platform::SettingsStore::Current().GetInt64("Lista", 0);
    return usuario;
}

void FormUsuario::SaveNew() {
    if (!IsValid()) return;
    Platform::Database* db = database();
    if (db == nullptr) return;
    const std::any model = GetModelObject();
    if (!model.has_value()) return;
    // Casting to a const reference reads the record inside the any without copying it.
    if (!db->insert(std::any_cast<const Models::Usuario&>(model))) {
        Platform::Log::Error("No se pudo guardar el deportista nuevo");
        return;
    }
    ReloadScreen();
}

void FormUsuario::SaveEdit() {
    if (!IsValid()) return;
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    std::any model = GetModelObject();
    if (!model.has_value()) return;
    auto usuario = std::any_cast<Models::Usuario>(std::move(model));
    // The form knows no ID, so it is taken from the selected row; without it update could not
    // address that athlete's record.
    usuario.ID = item->ID;
    if (db->update(usuario) < 0) {
        Platform::Log::Error("No se pudo guardar el deportista " + std::to_string(usuario.ID));
        return;
    }
    ReloadScreen();
}

}  // namespace Quenda
