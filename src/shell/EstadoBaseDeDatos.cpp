/*
 * Each frame it compares the store's status text with a label and, on a change, updates the label
 * and shows it only when there is text.
 */
#include "shell/EstadoBaseDeDatos.h"

namespace Quenda {

void EstadoBaseDeDatos::Update() {
    if (!base || !texto) return;
    std::string problem = base->database().StatusText();
    if (problem == texto->text) return;
    texto->gameObject().SetActive(!problem.empty());
    texto->text = std::move(problem);
}

}  // namespace Quenda
