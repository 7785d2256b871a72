// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/LineaMedicion.h"

#include <charconv>
#include <cmath>

namespace Quenda {

namespace {

// Turns one text line from the device into a Medicion, or into nothing when a needed time is
// unusable. Leer splits the line with Campos, chooses fields by the arm value and passes each
// through LeerTiempo and then EnRango. LeerTiempo checks the grammar while it builds a copy with
// "." as the separator, and converts that copy only afterwards. Nothing is kept between calls.
bool EsEspacio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool EsDigito(char c)
{
    return c >= '0' && c <= '9';
}

// An absent time stays absent, so this chains directly onto LeerTiempo; both limits themselves are
// accepted.
std::optional<float> EnRango(std::optional<float> tiempo)
{
    if (!tiempo || *tiempo < LineaMedicion::TiempoMinimo || *tiempo > LineaMedicion::TiempoMaximo)
        return std::nullopt;
    return tiempo;
}

} // namespace

std::vector<std::string_view> LineaMedicion::Campos(std::string_view texto)
{
    std::vector<std::string_view> campos;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t espacio = texto.find(' ', inicio);
        // The text after the last space is pushed even when empty, so the result has at least one
        // field and Leer can use campos[0] unchecked.
        if (espacio == std::string_view::npos) {
            campos.push_back(texto.substr(inicio));
            return campos;
        }
        campos.push_back(texto.substr(inicio, espacio - inicio));
        inicio = espacio + 1;
    }
}

std::optional<float> LineaMedicion::LeerTiempo(std::string_view campo)
{
    std::size_t inicio = 0;
    std::size_t fin = campo.size();
    while (inicio < fin && EsEspacio(campo[inicio]))
        ++inicio;
    while (fin > inicio && EsEspacio(campo[fin - 1]))
        --fin;
    const std::string_view numero = campo.substr(inicio, fin - inicio);

    // Validate the whole grammar first; from_chars alone would accept a prefix, "nan" and "inf".
    std::string normalizado;
    normalizado.reserve(numero.size());
    std::size_t i = 0;
    bool negativo = false;
    if (i < numero.size() && (numero[i] == '+' || numero[i] == '-')) {
        negativo = numero[i] == '-';
        ++i;
    }
    std::size_t digitos = 0;
    bool separador = false;
    for (; i < numero.size(); ++i) {
        const char c = numero[i];
        if (EsDigito(c)) {
            ++digitos;
            normalizado.push_back(c);
        } else if ((c == '.' || c == ',') && !separador) {
            separador = true;
            normalizado.push_back('.');
        } else {
            break;
        }
    }
    // Digits on either side of the separator count: ".5" and "5," pass, a lone "," does not.
    if (digitos == 0)
        return std::nullopt;
    if (i < numero.size() && (numero[i] == 'e' || numero[i] == 'E')) {
        normalizado.push_back('e');
        ++i;
        if (i < numero.size() && (numero[i] == '+' || numero[i] == '-'))
            normalizado.push_back(numero[i++]);
        std::size_t digitosExponente = 0;
        for (; i < numero.size() && EsDigito(numero[i]); ++i, ++digitosExponente)
            normalizado.push_back(numero[i]);
        if (digitosExponente == 0)
            return std::nullopt;
    }
    // Leftover text rejects the field: in "1.234,5" the second separator ends the digit loop, so i
    // stops short of the end.
    if (i != numero.size())
        return std::nullopt;

    float valor = 0.0f;
    const char* primero = normalizado.data();
    const char* ultimo = normalizado.data() + normalizado.size();
    const auto [finLectura, error] = std::from_chars(primero, ultimo, valor);
    if (finLectura != ultimo)
        return std::nullopt;
    // Beyond the float range, the double reading tells an overflow (no finite time) from an
    // underflow (a time that rounds to zero).
    if (error == std::errc::result_out_of_range) {
        // For instance, "1e-60" fits a double and narrows to 0, while "1e999" is out of range here
        // too and gives nothing.
        double ancho = 0.0;
        const auto [finAncho, errorAncho] = std::from_chars(primero, ultimo, ancho);
        if (finAncho != ultimo || errorAncho != std::errc())
            return std::nullopt;
        valor = static_cast<float>(ancho);
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (negativo)
        valor = -valor;
    // "-0" gets past this test because -0.0 is not below 0; EnRango then drops it as too short.
    if (!std::isfinite(valor) || valor < 0.0f)
        return std::nullopt;
    return valor;
}

std::optional<Medicion> LineaMedicion::Leer(std::string_view texto, int valor)
{
    const std::vector<std::string_view> campos = Campos(texto);
    Medicion medicion;
    // With 2, the line "0.250 0.532" gives contact 0.25 and flight 0.532. With another value it
    // gives flight 0.25, and the second field is ignored.
    if (valor == 2) {
        if (campos.size() < 2)
            return std::nullopt;
        const std::optional<float> contacto = EnRango(LeerTiempo(campos[0]));
        const std::optional<float> vuelo = EnRango(LeerTiempo(campos[1]));
        if (!contacto || !vuelo)
            return std::nullopt;
        medicion.tiempoContacto = *contacto;
        medicion.tiempoVuelo = *vuelo;
        return medicion;
    }
    const std::optional<float> vuelo = EnRango(LeerTiempo(campos[0]));
    if (!vuelo)
        return std::nullopt;
    medicion.tiempoVuelo = *vuelo;
    return medicion;
}

} // namespace Quenda
