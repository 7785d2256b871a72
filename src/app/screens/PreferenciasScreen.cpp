// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/PreferenciasScreen.h"

#include <string>

#include "app/screens/ScreenKit.h"
#include "browser/FormPreferencias.h"
#include "platform/controls/InputField.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// Lays out the form for the plausible-jump limits, with one captioned number field per limit and
// buttons that save or reset them. Each field is built by a helper and handed to the form
// component, and the button handlers only forward to that component, so no values are read or
// checked here.
InputField& AddField(ScreenObject& parent, const std::string& name, std::string caption) {
    // The row gets its own name so that it differs from the field inside it: "vueloMin" sits in
    // "vueloMinFila".
    ScreenObject& row = ScreenKit::AddLine(parent, name + "Fila", std::move(caption));
    auto& input = row.AddChild(name).AddComponent<InputField>();
    input.contentType = InputField::ContentType::DecimalNumber;
    // Six characters include the decimal separator, so "0.1234" just fits.
    input.characterLimit = 6;
    return input;
}

}  // namespace

void BuildPreferenciasScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<FormPreferencias>();

    ScreenKit::AddTitle(root, "Preferencias");
    ScreenKit::AddLabel(root, "Explicacion",
                        "Un salto fuera de estos márgenes se marca «¿Salto válido?» en su fila; no se descarta.");

    ScreenObject& rangos = root.AddChild("Rangos");
    rangos.AddComponent<RectBox>();
    form.vueloMin = AddField(rangos, "vueloMin", "Vuelo mínimo (s):");
    form.vueloMax = AddField(rangos, "vueloMax", "Vuelo máximo (s):");
    form.contactoMin = AddField(rangos, "contactoMin", "Contacto mínimo (s):");
    form.contactoMax = AddField(rangos, "contactoMax", "Contacto máximo (s):");
    form.desvioMediana = AddField(rangos, "desvioMediana", "Diferencia con la mediana de la serie (%):");
    // The helper makes every field decimal, so the two percentages are switched to whole numbers
    // afterwards. This goes through the form's member and must follow its assignment.
    form.desvioMediana->contentType = InputField::ContentType::IntegerNumber;
    form.umbralAsimetria = AddField(rangos, "umbralAsimetria", "Asimetría izquierda-derecha marcada desde (%):");
    form.umbralAsimetria->contentType = InputField::ContentType::IntegerNumber;
    // Starts empty; the form component gets it as the place for its messages.
    form.mensaje = ScreenKit::AddLabel(root, "mensaje", "");

    ScreenObject& botones = ScreenKit::AddRow(root, "Botones");
    ScreenKit::AddButton(botones, "btnGuardar", "Guardar").onClick.Add([&form] { form.Guardar(); });
    ScreenKit::AddButton(botones, "btnRestablecer", "Valores de siempre").onClick.Add([&form] {
        form.Restablecer();
    });
    ScreenKit::AddBackButton(root, utility, "Conexion");
}

}  // namespace Quenda::App
