#pragma once
// A company with three suppliers, users 1 (administrator) and 5 (plain user, the current one)
// and the statements table, for the SQL console and the SQL query tool: the message box's
// questions are answered in turn from `textos` (values) and `respuestas` ("SI"/"NO"), and
// what each question proposed is kept in `propuestas`.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/nucleo/GeneinicDialogos.h"

class SentenciasSQLPrueba : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios)); // created from the definitions when missing
        }
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral(
            "INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (5, 'Compras', 'Usuario', 'x')"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral(
            "INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (1, 'Jefe', 'Administrador', 'x')"));
        CodigoUsuarioActual = 5;
        CrearTablas();
        // The users and the empty tables are kept for the suite's later cases, which make the
        // same users again over them.
        GuardarDatos();
        for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')",
                                "INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (3, 'Aceros del Sur')",
                                "INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (9, 'Baterías Este')"})
            Ejecutar(QString::fromUtf8(sql));
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo == QLatin1String("P")) {
                propuestas << MensajeRespuesta;
                if (!textos.isEmpty()) MensajeRespuesta = textos.takeFirst();
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C"))
                return !respuestas.isEmpty() && respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes)
                                                                                             : int(TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        DialogosNucleo().seleccionOpciones = nullptr;
        DialogosModulo().visualizarGrafico = nullptr;
        MapaProgramas.clear();
        NivelAccesoIA = QStringLiteral("Ninguno");
        EmpresaActiva::TearDown();
    }

    // The company's supplier and statement tables, from the definitions.
    void CrearTablas()
    {
        for (const QString &nombre : QStringList{QStringLiteral("PROVEEDR"), QStringLiteral("FILTRO")} + TablasAdicionales()) {
            TKRMTable tabla;
            tabla.SetTableName(nombre);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << nombre.toStdString();
        }
    }

    // The further tables a derived fixture's cases use: made with the others, before the data
    // are kept, so that the later cases of its suite find them in the copy.
    virtual QStringList TablasAdicionales() const { return {}; }

    void Guardada(const QString &descripcion, const QString &sentencia, const QString &instrucciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('SQL', '%1', '%2', '%3')")
                     .arg(descripcion, QString(sentencia).replace(u'\'', QLatin1String("''")), instrucciones));
    }

    QString Nombre(int codigo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = %1").arg(codigo)).value(0);
    }

    QStringList textos, propuestas, respuestas;
};
