#pragma once
// A stand-in kernel for the shared routines' tests: kernel values by name, the silence degree
// and the collected messages, every dialog recorded as "kind|text" and answered with a fixed
// answer. The hooks and the regional settings go back to their defaults when it ends.
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/FormatSettings.h"

#include <QHash>
#include <QStringList>

#include <ostream>

// Texts in test failures as they read.
#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

class NucleoDePrueba
{
public:
    NucleoDePrueba()
    {
        auto &h = HooksGeneruti();
        h.gradoSilencioProceso = [this] { return grado; };
        h.mensajeProceso = [this] { return coleccion; };
        h.asignarMensajeProceso = [this](const QString &t) { coleccion = t; };
        h.mensaje = [this](const QString &tipo, const QString &texto, QString &respuesta,
                           const QString &) {
            dialogos << tipo + u'|' + texto;
            respuesta = respuestaDialogo;
        };
        h.valorKernel = [this](const QString &nombre) { return valores.value(nombre); };
    }
    ~NucleoDePrueba() { HooksGeneruti() = GenerutiHooks{}; }
    NucleoDePrueba(const NucleoDePrueba &) = delete;
    NucleoDePrueba &operator=(const NucleoDePrueba &) = delete;

    QString grado;
    QString coleccion;
    QString respuestaDialogo = QStringLiteral("SI");
    QStringList dialogos;
    QHash<QString, QString> valores;

private:
    ScopedFormatSettings m_ajustes{SpanishFormatSettings()};
};
