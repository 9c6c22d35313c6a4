#pragma once
// TModuloDatos::EjecutarSentenciaSQL with the ":Name" parameters of the statement bound to
// values (names without the colon): numbers and dates reach the server as values, and a
// statement run again with other values is the same text, translated and prepared once. The
// result text, the options and the failure are those of EjecutarSentenciaSQL.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class TADOConnection;

QString EjecutarSentenciaSQLConValores(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones,
                                       const QHash<QString, Variant> &Valores, bool &Fallida);
// The same run answering the first row's values as the server typed them (see
// TModuloDatos::EjecutarSentenciaSQLFila).
QList<Variant> EjecutarSentenciaSQLFilaConValores(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                  const QString &Opciones, const QHash<QString, Variant> &Valores,
                                                  bool &Fallida);

// One statement run many times with other values: its query component is made and its text
// set once, and each run binds the values, runs it and answers as EjecutarSentenciaSQLConValores
// (result text, failure, messages, the missing table made). A statement on a catalog of its
// own keeps its connection between runs unless a run leaves its session other than as opened.
//
// The statements run once through the functions above are kept too, each thread its own: a
// text run again with the same database and options on the same kernel connection is kept
// from its second run on, and each later run takes that object, with every value unset again
// before the new ones are bound; its rows are let go when each run ends. A text whose connection is no longer the one its name finds
// (closed and freed, another company, another connection named so) gets a new object, as a
// text on a catalog of its own always does; a text run again while its earlier run has not
// ended (a statement of its run's own) runs on an object of its own.
class TSentenciaRepetida
{
public:
    TSentenciaRepetida(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones);
    ~TSentenciaRepetida();
    TSentenciaRepetida(const TSentenciaRepetida &) = delete;
    TSentenciaRepetida &operator=(const TSentenciaRepetida &) = delete;

    QString Ejecutar(const QHash<QString, Variant> &Valores, bool &Fallida);
    // The same run answering the first row's values as the server typed them (see
    // TModuloDatos::EjecutarSentenciaSQLFila).
    QList<Variant> EjecutarFila(const QHash<QString, Variant> &Valores, bool &Fallida);
    // The kernel connection the statement runs on, to hold its runs in a unit of work; null
    // for a statement on a catalog of its own, whose runs stay outside any unit of work.
    TADOConnection *Conexion() const;
    // Called when a run fails, before its messages are shown: a unit of work around the runs
    // can end first, so that no message waits for the user while it holds the database.
    void AlFallar(std::function<void()> antesDeAvisar);

private:
    friend QString EjecutarSentenciaSQLConValores(const QString &, const QString &, const QString &,
                                                  const QHash<QString, Variant> &, bool &);
    friend QList<Variant> EjecutarSentenciaSQLFilaConValores(const QString &, const QString &, const QString &,
                                                             const QHash<QString, Variant> &, bool &);
    struct Datos;
    struct Guardadas;
    std::unique_ptr<Datos> d;
};
