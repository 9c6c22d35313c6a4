/*
 * Builds a fresh data set, data source and Spanish number format for each test, so edits made by
 * one test do not reach the next. SetUp first makes sure of the application, then defines the
 * fields, adds the rows and connects the source; TearDown undoes the connection in reverse.
 */
#pragma once
// What the data-aware control tests share: a widget application (offscreen) and an in-memory
// data set with a data source, rows 1 "Tornillo" and 2 "Tuerca".
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatSettings.h"

#include "tests/support/TecladoPrueba.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this overload by argument type and prints a QString in failure messages as
// quoted text.
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// QApplication keeps references to argc and argv, so they are static and outlive this call. The
// result is null when the existing application is not a QApplication, and SetUp then skips the
// test.
inline QApplication *AplicacionControles()
{
    static int argc = 1;
    static char nombre[] = "ui_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

class ControlesDatos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionControles()) GTEST_SKIP() << "needs a widget application";
        ds = std::make_unique<TClientDataSet>();
        auto &d = ds->FieldDefs();
        d.Add(QStringLiteral("Codigo"), TFieldType::ftInteger, 0, true);
        d.Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        d.Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        d.Add(QStringLiteral("Activo"), TFieldType::ftBoolean);
        d.Add(QStringLiteral("Estado"), TFieldType::ftString, 2);
        d.Add(QStringLiteral("Notas"), TFieldType::ftMemo);
        ds->CreateDataSet();
        Agregar(1, QStringLiteral("Tornillo"), 1234.5, true, QStringLiteral("SI"));
        Agregar(2, QStringLiteral("Tuerca"), 20, false, QStringLiteral("NO"));
        // Adding rows leaves the cursor on the last one; the tests count on starting at row 1.
        ds->First();
        fuente = std::make_unique<TDataSource>();
        fuente->SetDataSet(ds.get());
    }
    void TearDown() override
    {
        // The source holds a plain pointer to the data set, so it goes first.
        fuente.reset();
        ds.reset();
    }
    void Agregar(int codigo, const QString &nombre, double importe, bool activo, const QString &estado)
    {
        ds->Append();
        Campo("Codigo")->SetAsInteger(codigo);
        Campo("Nombre")->SetAsString(nombre);
        Campo("Importe")->SetAsFloat(importe);
        Campo("Activo")->SetAsBoolean(activo);
        Campo("Estado")->SetAsString(estado);
        Campo("Notas")->SetAsString(QStringLiteral("nota ") + nombre);
        ds->Post();
    }
    TField *Campo(const char *nombre) const { return ds->FieldByName(QString::fromLatin1(nombre)); }

    // Declared before the data set, the format settings are in force before it is built and until
    // after it is gone.
    ScopedFormatSettings ajustes{SpanishFormatSettings()};
    std::unique_ptr<TClientDataSet> ds;
    std::unique_ptr<TDataSource> fuente;
};
