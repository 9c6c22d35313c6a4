#pragma once
// The article master on an active company: the warehouse data module with one row of warehouse
// parameters (every switch "NO"), the tables the form reads, two warehouses, three articles
// ("TORNILLO-M8", "TUERCA-M8", "ARANDELA-8") and the form opened offscreen. Messages are
// answered by `respuestas` in order: "SI"/"NO" for questions, the typed text for prompts;
// without an answer a question takes "NO". The kernel's modal dialogs are answered by
// `modales` (record search, filter, memo viewer).
#include "../purchasing/DialogosModalesPrueba.h"
#include "AlmamoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almaarti.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

class Articulos : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"TARIFA", "DESARTIC", "EQVARTIC", "ECOARTIC", "GRANTAB", "GRANALIS", "SPECTECD", "CODSPECT",
                                  "ENVASE", "MERCNCIA", "UBICCION", "GCNTROL", "BLOBTAB", "DOCUTRON", "RESPDOC", "PROVEEDR",
                                  "CUENTA", "PARACONT", "CONTACTO"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('AL1', 'Almacén Central')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('AL2', 'Almacén Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN, UnidadMedida, TipoIVA) "
                                "VALUES ('TORNILLO-M8', 'Tornillo M8 x 40', '8412345678905', 'UD', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, TipoIVA) "
                                "VALUES ('TUERCA-M8', 'Tuerca M8', 'UD', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, TipoIVA) "
                                "VALUES ('ARANDELA-8', 'Arandela 8', 'KG', 2)"));
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        modales = std::make_unique<DialogosModalesCompras>();
        TForm::AlMostrarModal() = [this](TForm &f) { modales->Responder(f); };
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma.data();
        TForm::AlMostrarModal() = nullptr;
        modales.reset();
        ModuloAlmacen::TearDown();
    }

    TfALMAARTI &Abrir()
    {
        delete forma.data();
        forma = new TfALMAARTI(QCoreApplication::instance());
        forma->resize(1000, 700);
        dialogos.clear();
        return *forma;
    }

    // A new article with its code typed and its key left.
    void Nuevo(TfALMAARTI &f, const QString &codigo)
    {
        f.AgregarClick(f.pbAgregar);
        f.EditCodigo->setText(codigo);
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(codigo);
        f.CampoClaveExit(f.EditCodigo);
    }

    static QString Texto(TDataSet *t, const char *campo) { return t->FieldByName(QString::fromLatin1(campo))->AsString(); }
    static void Poner(TDataSet *t, const char *campo, const QString &valor)
    {
        t->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    int Contar(const QString &sql) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }

    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    QPointer<TfALMAARTI> forma;
    QStringList respuestas;
    std::unique_ptr<DialogosModalesCompras> modales;
};
