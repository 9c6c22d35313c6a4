#pragma once
// The lines of a customer's EDI reading instructions ("Campo=Localizador" under sections in
// brackets), as every reader of a configuration walks them.
#include <QList>
#include <QString>
#include <QStringList>

struct TLineaInstruccion
{
    QString Seccion;     // the section it stands in, without brackets; empty before the first
    QString Campo;       // what stands before "=", trimmed
    QString Localizador; // what follows "=", trimmed (may be empty)
};

// The sections of the EDIFACT, X12, VDA and XML instructions.
const QStringList &SeccionesInstruccionesEDI();

// The instructions of `Texto` in order: its lines, broken at CR LF or LF and trimmed; a line
// in brackets opens the section it names when `Secciones` lists it (another is skipped and the
// current section goes on); a line without "=", or with nothing before it, is no instruction.
QList<TLineaInstruccion> LineasInstrucciones(const QString &Texto, const QStringList &Secciones);
