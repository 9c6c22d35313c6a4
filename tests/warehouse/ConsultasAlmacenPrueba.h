#pragma once
// The warehouse consultations on an active company: the warehouse data module (every switch
// of its parameters "NO"), the tables the consultations read, the analysis-group profile
// "Articulo=FAMILIA", and the kernel's modal dialogs answered by `modales` (record search,
// filter). Messages are answered by `respuestas` in order ("SI"/"NO" for questions); without
// an answer a question takes "NO".
#include "../purchasing/DialogosModalesPrueba.h"
#include "AlmamoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <memory>

class ConsultasAlmacen : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"GRANTAB", "GRANALIS", "PROVEEDR", "ALBARAN", "UBICCION", "PARAGENE"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET PerfilesCategoriasGA = 'Articulo=FAMILIA'"));
        ModuloDatos->ParamGenerales->Refresh();
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        modales = std::make_unique<DialogosModalesCompras>();
        TForm::AlMostrarModal() = [this](TForm &f) { modales->Responder(f); };
        dialogos.clear();
    }

    void TearDown() override
    {
        HooksGenemodu().mantenimientoLista = nullptr;
        TForm::AlMostrarModal() = nullptr;
        modales.reset();
        ModuloAlmacen::TearDown();
    }

    // An article with its stock unit and its alternative purchase and sale units (empty: none).
    void ArticuloConUnidades(const QString &codigo, const QString &medida, const QString &compra = QString(),
                             double factorCompra = 0, const QString &venta = QString(), double factorVenta = 0)
    {
        const auto q = [](QString t) { return t.replace(u'\'', QLatin1String("''")); };
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, UnidadAlternativaCompra, "
                                "FactorConversionCompra, UnidadAlternativaVenta, FactorConversionVenta) "
                                "VALUES ('%1', 'Artículo %1', '%2', '%3', %4, '%5', %6)")
                     .arg(q(codigo), medida, compra)
                     .arg(factorCompra)
                     .arg(venta)
                     .arg(factorVenta));
    }

    // The article's analysis group of the category FAMILIA.
    void Familia(const QString &codigo, const QString &grupo)
    {
        if (Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM GRANALIS WHERE Codigo = '%1'").arg(grupo)).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES ('%1', '%1', 'FAMILIA')")
                         .arg(grupo));
        Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('ARTICULO', '%1', '%2')")
                     .arg(QString(codigo).replace(u'\'', QLatin1String("''")), grupo));
    }

    // A column of every row of the data set, in order, through its display text.
    static QStringList Columna(TDataSet *d, const char *campo)
    {
        QStringList v;
        if (!d->Active()) return v;
        for (d->First(); !d->Eof(); d->Next()) v << d->FieldByName(QString::fromLatin1(campo))->DisplayText();
        d->First();
        return v;
    }

    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    QStringList respuestas;
    std::unique_ptr<DialogosModalesCompras> modales;
};
