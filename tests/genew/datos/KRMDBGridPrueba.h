#pragma once
// Fixture of the grid tests: the keyed-table fixture (company database EMP1 with ARTICULO)
// plus a widget application, a shown grid over a TKRMTable through a TKRMDataSource, and the
// export dialogs answered by the test and recorded as "kind|text".
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "tests/genew/datos/KRMTablePrueba.h"

#include <QApplication>
#include <QHeaderView>
#include <QStringList>

#include <memory>
#include <ostream>

inline QApplication *AplicacionGrid()
{
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

class KRMDBGridPrueba : public KRMTablePrueba
{
protected:
    void SetUp() override
    {
        if (!AplicacionGrid()) GTEST_SKIP() << "needs a widget application";
        KRMTablePrueba::SetUp();
        auto &d = DialogosKRMDBGrid();
        d.Aviso = [this](QWidget *, const QString &t) { dialogos << QStringLiteral("A|") + t; };
        d.Pregunta = [this](QWidget *, const QString &t) {
            dialogos << QStringLiteral("C|") + t;
            return respuesta;
        };
        d.GuardarArchivo = [this](QWidget *, const QString &titulo, const QString &, QString &nombre, int &indice) {
            dialogos << QStringLiteral("G|") + titulo + u'|' + nombre + u'|' + QString::number(indice);
            if (nombreElegido.isEmpty()) return false;
            nombre = nombreElegido;
            indice = filtroElegido;
            return true;
        };
        d.AbrirArchivo = [this](const QString &archivo) { abiertos << archivo; };
        ProcPreguntarIA = nullptr;
    }

    void TearDown() override
    {
        grid.reset();
        RestaurarDialogosKRMDBGrid();
        ProcPreguntarIA = nullptr;
    }

    // ARTICULO open on the form with a data source and a shown grid of `filas` rows' height.
    TKRMTable &Abrir(int filas = 10)
    {
        TKRMTable &t = Tabla();
        tabla = &t;
        fuente = new TKRMDataSource(&form);
        fuente->setObjectName(QStringLiteral("DataSource1"));
        fuente->SetDataSet(&t);
        fuente->Loaded();
        grid = std::make_unique<TKRMDBGrid>();
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->SetDataSource(fuente);
        grid->Loaded();
        grid->resize(500, 30 + filas * grid->DefaultRowHeight() + grid->horizontalHeader()->sizeHint().height());
        grid->show();
        t.Open();
        return t;
    }

    QString Archivo(const QString &nombre) const { return dir.filePath(nombre); }

    QStringList dialogos;
    QStringList abiertos;
    bool respuesta = true;
    QString nombreElegido;
    int filtroElegido = 1;
    TKRMTable *tabla = nullptr;
    TKRMDataSource *fuente = nullptr;
    std::unique_ptr<TKRMDBGrid> grid;
};
