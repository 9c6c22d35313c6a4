#pragma once
// The other workstation of a two-workstation test, run as a child process (ChildProcess.h): on
// a connection of its own (KRM_CHILD_CONNECTION, data folder KRM_CHILD_FOLDER) it takes the
// named lock `bloqueo`, reports "BLOQUEADO si" and waits for the parent's word, does its work
// on that connection, lets the lock go and reports "<fin> si". Any failure reports the error
// after "BLOQUEADO" and "<fin> no", so the parent's wait shows why.
#include "tests/platform/server/ChildProcess.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/db/ADOConnection.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <functional>

inline void TrabajarBajoBloqueoComoOtroPuesto(const QString &bloqueo, const char *fin,
                                              const std::function<void(TADOConnection &)> &trabajo)
{
    try {
        TADOConnection::RegisterServer(qEnvironmentVariable("KRM_CHILD_FOLDER"), qEnvironmentVariable("KRM_CHILD_FOLDER"));
        TADOConnection ado;
        ado.SetConnectionString(qEnvironmentVariable("KRM_CHILD_CONNECTION"));
        ado.SetLoginPrompt(false);
        ado.SetCommandTimeout(0);
        ado.Open();
        HooksGenemodu().conexionADO = [&ado] { return &ado; };
        TModuloDatos otro(nullptr);
        otro.LockTableON(bloqueo);
        reportAndHold("BLOQUEADO", otro.LockTable->Active() ? "si" : "no");
        trabajo(ado);
        otro.LockTableOFF();
        std::printf("%s si\n", fin);
    } catch (const std::exception &e) {
        std::printf("BLOQUEADO %s\n%s no\n", e.what(), fin);
    }
    std::fflush(stdout);
    HooksGenemodu().conexionADO = nullptr;
}
