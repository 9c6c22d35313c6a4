// The states of requests and offers follow their lines; a header that does not exist, or
// whose lines cannot be counted, keeps what is stored.
#include "OpromoduPrueba.h"

namespace {

// Each test stores headers and lines by SQL, calls the module to recompute, and reads the state
// back with its own SELECT, so the check looks at what is in the database and not at what the
// module remembers.
class EstadosOfertasProveedor : public ModuloOfertasProveedor
{
protected:
    QString EstadoSolicitud(int n)
    {
        return Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD WHERE NumeroSolicitud = %1").arg(n));
    }
    QString EstadoOferta(int n)
    {
        return Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = %1").arg(n));
    }
    // The header state is given apart from the line states, so a test can start from a header that
    // disagrees with its lines. Lines are numbered from 1 in list order; an empty list stores a
    // header alone.
    void Solicitud(int n, const QString &estado, const QStringList &lineas)
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, EstadoGlobal) VALUES (%1, '%2')").arg(n).arg(estado));
        for (int i = 0; i < lineas.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, Cantidad, Estado) VALUES (%1, %2, 10, '%3')")
                         .arg(n)
                         .arg(i + 1)
                         .arg(lineas[i]));
    }
    // Same arrangement for offers, with the lines in LOFERTAP.
    void Oferta(int n, const QString &estado, const QStringList &lineas)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, EstadoGlobal) VALUES (%1, '%2')").arg(n).arg(estado));
        for (int i = 0; i < lineas.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Estado) VALUES (%1, %2, 10, '%3')")
                         .arg(n)
                         .arg(i + 1)
                         .arg(lineas[i]));
    }
};

// A request is "Pendiente" while some line is, and "Terminada" otherwise.
TEST_F(EstadosOfertasProveedor, LaSolicitudSigueASusLineas)
{
    struct Caso
    {
        QStringList lineas;
        const char *antes;
        const char *esperado;
    };
    // The second case has no lines and still ends as "Terminada", since nothing is left pending.
    // The third goes backwards: a finished request reopens because one of its lines is pending.
    const Caso casos[] = {
        {{"Terminada", "Terminada"}, "Pendiente", "Terminada"},
        {{}, "Pendiente", "Terminada"},
        {{"Terminada", "Pendiente"}, "Terminada", "Pendiente"},
        {{"Pendiente"}, "Pendiente", "Pendiente"},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        // Each case takes a new document number, so rows left by earlier cases do not mix with its
        // lines.
        ++numero;
        SCOPED_TRACE(numero);
        Solicitud(numero, QString::fromLatin1(c.antes), c.lineas);
        EXPECT_TRUE(Modulo().AsignaEstadoSolicitud(numero));
        EXPECT_EQ(EstadoSolicitud(numero), QString::fromLatin1(c.esperado));
    }
}

// Only an "Ofertada" line keeps the offer open; accepted and refused lines both count as settled,
// and an offer with no lines is "Resuelta".
TEST_F(EstadosOfertasProveedor, LaOfertaSeResuelveCuandoNingunaLineaQuedaOfertada)
{
    struct Caso
    {
        QStringList lineas;
        const char *esperado;
    };
    const Caso casos[] = {
        {{"Aceptada", "Denegada"}, "Resuelta"},
        {{"Aceptada"}, "Resuelta"},
        {{}, "Resuelta"},
        {{"Aceptada", "Ofertada"}, "Ofertada"},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        ++numero;
        SCOPED_TRACE(numero);
        Oferta(numero, QStringLiteral("Ofertada"), c.lineas);
        EXPECT_TRUE(Modulo().AsignaEstadoOferta(numero));
        EXPECT_EQ(EstadoOferta(numero), QString::fromLatin1(c.esperado));
    }
}

TEST_F(EstadosOfertasProveedor, UnNumeroSinCabeceraRespondeNoYNoEscribeNada)
{
    // Document 1 is a witness: its header disagrees with its only line, so a recomputation that
    // reached it by mistake would change "Pendiente" to "Terminada" and be noticed.
    Solicitud(1, QStringLiteral("Pendiente"), {QStringLiteral("Terminada")});
    // Number 2 has a line but no header, so there are lines to count and nowhere to store the
    // result.
    Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, Estado) VALUES (2, 1, 'Terminada')"));
    Oferta(1, QStringLiteral("Ofertada"), {QStringLiteral("Aceptada")});
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Estado) VALUES (2, 1, 'Aceptada')"));

    EXPECT_FALSE(Modulo().AsignaEstadoSolicitud(2));
    EXPECT_FALSE(Modulo().AsignaEstadoOferta(2));
    // One header in each table means that none was created for number 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("1"));
    EXPECT_EQ(EstadoSolicitud(1), QStringLiteral("Pendiente"));
    EXPECT_EQ(EstadoOferta(1), QStringLiteral("Ofertada"));
    // Number 0 is no document: yes, and nothing done.
    EXPECT_TRUE(Modulo().AsignaEstadoSolicitud(0));
    EXPECT_TRUE(Modulo().AsignaEstadoOferta(0));
    EXPECT_EQ(EstadoSolicitud(1), QStringLiteral("Pendiente"));
}

// A failed count must not be taken for zero lines: zero lines would turn the headers into
// "Terminada" and "Resuelta", as the empty cases above show.
TEST_F(EstadosOfertasProveedor, UnRecuentoQueFallaDejaElEstadoGuardado)
{
    Solicitud(1, QStringLiteral("Pendiente"), {QStringLiteral("Pendiente")});
    Oferta(1, QStringLiteral("Ofertada"), {QStringLiteral("Ofertada")});
    // The lines tables go after the documents are stored, so the headers exist and only the
    // counting can fail.
    Ejecutar(QStringLiteral("DROP TABLE LSOLICTD"));
    Ejecutar(QStringLiteral("DROP TABLE LOFERTAP"));

    EXPECT_FALSE(Modulo().AsignaEstadoSolicitud(1));
    EXPECT_FALSE(Modulo().AsignaEstadoOferta(1));
    EXPECT_EQ(EstadoSolicitud(1), QStringLiteral("Pendiente"));
    EXPECT_EQ(EstadoOferta(1), QStringLiteral("Ofertada"));
    // Silently: the user is told nothing, and the lines table is not made up.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The table has to stay dropped; creating it again empty would let the next recomputation
    // close the request.
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("LSOLICTD")));
}

// These calls change the state of one line and leave the header as it was, so a caller has to
// recompute the header afterwards.
TEST_F(EstadosOfertasProveedor, LasLineasVuelvenAPendienteYAOfertada)
{
    Solicitud(1, QStringLiteral("Terminada"), {QStringLiteral("Terminada"), QStringLiteral("Terminada")});
    Oferta(1, QStringLiteral("Resuelta"), {QStringLiteral("Aceptada"), QStringLiteral("Denegada")});

    EXPECT_TRUE(Modulo().AsignaEstadoPendienteLSolicitud(1, 2));
    EXPECT_TRUE(Modulo().AsignaEstadoOfertadaLOferta(1, 1));
    // A line that does not exist, and number 0: yes, nothing written.
    EXPECT_TRUE(Modulo().AsignaEstadoOfertadaLOferta(1, 9));
    EXPECT_TRUE(Modulo().AsignaEstadoPendienteLSolicitud(0, 1));
    EXPECT_TRUE(Modulo().AsignaEstadoOfertadaLOferta(0, 1));

    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LSOLICTD ORDER BY Linea")),
              (QStringList{"1|Terminada", "2|Pendiente"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LOFERTAP ORDER BY Linea")),
              (QStringList{"1|Ofertada", "2|Denegada"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP")), QStringLiteral("2"));
    // The headers follow at their next recomputation.
    EXPECT_TRUE(Modulo().AsignaEstadoSolicitud(1));
    // One "Ofertada" line is now enough to take the header from "Resuelta" back to "Ofertada".
    EXPECT_TRUE(Modulo().AsignaEstadoOferta(1));
    EXPECT_EQ(EstadoSolicitud(1), QStringLiteral("Pendiente"));
    EXPECT_EQ(EstadoOferta(1), QStringLiteral("Ofertada"));
}

} // namespace
