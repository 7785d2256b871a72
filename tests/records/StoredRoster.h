// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda::Testing {

// Stores the lists and athletes a test starts from and gives back their new keys; a failed
// insert fails the test.
class StoredRoster {
public:
    StoredRoster() = delete;

    static std::int32_t AddLista(Platform::Database& db, const std::string& nombre) {
        Models::Lista lista;
        lista.Nombre = nombre;
        EXPECT_TRUE(db.insert(lista));
        return static_cast<std::int32_t>(db.LastInsertId());
    }

    static std::int32_t AddUsuario(Platform::Database& db, const Models::Usuario& usuario) {
        EXPECT_TRUE(db.insert(usuario));
        return static_cast<std::int32_t>(db.LastInsertId());
    }

    static std::int32_t AddUsuario(Platform::Database& db, std::int32_t listaId, const std::string& apellido,
                                   const std::string& nombre) {
        Models::Usuario usuario;
        usuario.ListaID = listaId;
        usuario.Apellido = apellido;
        usuario.Nombre = nombre;
        return AddUsuario(db, usuario);
    }
};

}  // namespace Quenda::Testing
