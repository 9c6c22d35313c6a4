// TMDNominas: the pickers of a contract rebate's kind and of the Social Security codes of an
// operator's contract and contribution data, each the kernel's option picker over a fixed list.
#include "personnel/Nomimodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/Crlf.h"

namespace {

// The kernel's option picker titled Titulo, Ancho wide, over the lines: the line chosen, or
// the empty text when cancelled.
QString Seleccionar(const QString &Titulo, int Ancho, const QStringList &Lineas)
{
    // The check comes before anything else, so without the kernel object each picker ends in this
    // exception rather than in an empty text, which would look like a cancelled choice.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    // The picker's settings are one "name=value" per line. For a width of 400 the second line is
    // "Formato=0,0,400,0", so Ancho is the third of the four numbers. The title must stay on one
    // line, since a line break would start another setting.
    const QString parametros = QStringLiteral("Titulo=") + Titulo + kCRLF + QStringLiteral("Formato=0,0,")
                               + QString::number(Ancho) + QStringLiteral(",0") + kCRLF + QStringLiteral("Modo=Normal");
    QString datos;
    // Every option is closed by a line break, the last one included. An empty entry in the list
    // therefore becomes a blank line of its own.
    for (const QString &linea : Lineas) datos += linea + kCRLF;
    // The text comes back as the picker gives it, with code and description together; separating
    // them is left to the caller.
    return fGENEINIC->SeleccionOpciones(parametros, datos);
}

} // namespace

// Returns the whole line, not just its number. The number does not identify a kind: "06", "07" and
// "22" each stand in front of two different lines, and "Exoneracion de Cuotas" has none. Code that
// works with the result has to compare the full text, so changing a spelling or an accent in the
// list, where "Bonificacion" and "Bonificación" both occur, changes the value that callers
// receive.
QString TMDNominas::SeleccionarTipoBonificacion()
{
    // The kinds the rebate pricing knows, and an empty line for none.
    static const QStringList tipos{
        QStringLiteral("06-Reduccion"),
        QStringLiteral("06-Trabajadores de 59 años de edad y 5 o más años"),
        QStringLiteral("07-Bonificacion"),
        QStringLiteral("07-Bonificacion Maternidad"),
        QStringLiteral("10-Bonificacion Formacion Teorica Presencial"),
        QStringLiteral("11-Bonificacion Formacion Teorica a Distancia"),
        QStringLiteral("12-Bonificación por Ley 19/94 (Registro Canario)+"),
        QStringLiteral("13-Bonificacion Centros Especiales Empleo"),
        QStringLiteral("17-Reduccion CC excepto IT Mayores 65 años"),
        QStringLiteral("20-Bonificacion Ceuta y Melilla"),
        QStringLiteral("22-Programa Fomento Empleo desde 6/2006 (Importe)"),
        QStringLiteral("22-Bonificacion primeros 500 euros"),
        QStringLiteral("23-Bonificacion Plan apoyo al sector Textil"),
        QStringLiteral("25-Exención desempleo hijos < 30 años Autónomos"),
        QStringLiteral("28-Bonificaciones por Exped.Regulacion Empleo"),
        QStringLiteral("29-Reducciones SEA. Contingencias comunes"),
        QStringLiteral("30-Reducciones. SEA Desempleo"),
        QStringLiteral("31-Reducciones RDL-3/2014"),
        QStringLiteral("32-Garantía juvenil"),
        QStringLiteral("33-Bonificación Tutorías"),
        QStringLiteral("34-Tarifa Reducida 500 primeros euros"),
        QStringLiteral("Exoneracion de Cuotas"),
        QString()};
    // The list is static, so it is built on the first call and reused afterwards. Choosing its
    // empty last line and cancelling both give an empty text, so a caller cannot tell "no rebate"
    // from a cancelled choice.
    return Seleccionar(QStringLiteral("Selección de Tipo de Bonificación"), 400, tipos);
}

// The code is what tells the lines apart, because many share a description: "0717" to "0735" read
// "Sector juguete" throughout. Codes have four digits with leading zeros and must be kept as text,
// since "0010" read as a number would become 10. They are not continuous either: 0727, 0827, 0927
// and 1012, for example, are not offered, so a range check is no substitute for the list.
QString TMDNominas::SeleccionarClaveColectivo()
{
    // The incentivised collective keys in ascending order. A line whose description is only its
    // group (the toy, furniture, footwear and textile sectors, the disabled, conversions, young,
    // older and cooperative workers, flat rates, exemptions), or "Colectivo incentivado" for a
    // key outside every group, is provisional: its description is to be reviewed against the
    // official table of keys. Callers keep the code before the "-".
    static const QStringList claves{
        QStringLiteral("0010-Excluidos sociales (Indefinidos)"),
        QStringLiteral("0011-Víctima violencia de género (Indefinidos)"),
        QStringLiteral("0014-Discapacitado (Indefinido)"),
        QStringLiteral("0015-Discapacitado (Enclave laboral)"),
        QStringLiteral("0017-Excluidos sociales (Temporales)"),
        QStringLiteral("0018-Víctima violencia de género (Temporales)"),
        QStringLiteral("0019-Discapacitado (Temporales)"),
        QStringLiteral("0716-Sector juguete-Hombre excluido social"),
        QStringLiteral("0717-Sector juguete"),
        QStringLiteral("0718-Sector juguete"),
        QStringLiteral("0719-Sector juguete"),
        QStringLiteral("0720-Sector juguete"),
        QStringLiteral("0721-Sector juguete"),
        QStringLiteral("0722-Sector juguete"),
        QStringLiteral("0723-Sector juguete"),
        QStringLiteral("0724-Sector juguete"),
        QStringLiteral("0725-Sector juguete"),
        QStringLiteral("0726-Sector juguete"),
        QStringLiteral("0728-Sector juguete"),
        QStringLiteral("0729-Sector juguete"),
        QStringLiteral("0730-Sector juguete"),
        QStringLiteral("0731-Sector juguete"),
        QStringLiteral("0732-Sector juguete"),
        QStringLiteral("0733-Sector juguete"),
        QStringLiteral("0734-Sector juguete"),
        QStringLiteral("0735-Sector juguete"),
        QStringLiteral("0816-Sector mueble"),
        QStringLiteral("0817-Sector mueble"),
        QStringLiteral("0818-Sector mueble"),
        QStringLiteral("0819-Sector mueble"),
        QStringLiteral("0820-Sector mueble"),
        QStringLiteral("0821-Sector mueble"),
        QStringLiteral("0822-Sector mueble"),
        QStringLiteral("0823-Sector mueble"),
        QStringLiteral("0824-Sector mueble"),
        QStringLiteral("0825-Sector mueble"),
        QStringLiteral("0826-Sector mueble"),
        QStringLiteral("0828-Sector mueble"),
        QStringLiteral("0829-Sector mueble"),
        QStringLiteral("0830-Sector mueble"),
        QStringLiteral("0831-Sector mueble"),
        QStringLiteral("0832-Sector mueble"),
        QStringLiteral("0833-Sector mueble"),
        QStringLiteral("0834-Sector mueble"),
        QStringLiteral("0835-Sector mueble"),
        QStringLiteral("0916-Sector calzado"),
        QStringLiteral("0917-Sector calzado"),
        QStringLiteral("0918-Sector calzado"),
        QStringLiteral("0919-Sector calzado"),
        QStringLiteral("0920-Sector calzado"),
        QStringLiteral("0921-Sector calzado"),
        QStringLiteral("0922-Sector calzado"),
        QStringLiteral("0923-Sector calzado"),
        QStringLiteral("0924-Sector calzado"),
        QStringLiteral("0925-Sector calzado"),
        QStringLiteral("0926-Sector calzado"),
        QStringLiteral("0928-Sector calzado"),
        QStringLiteral("0929-Sector calzado"),
        QStringLiteral("0930-Sector calzado"),
        QStringLiteral("0931-Sector calzado"),
        QStringLiteral("0932-Sector calzado"),
        QStringLiteral("0933-Sector calzado"),
        QStringLiteral("0934-Sector calzado"),
        QStringLiteral("0935-Sector calzado"),
        QStringLiteral("1010-Sector textil"),
        QStringLiteral("1011-Sector textil"),
        QStringLiteral("1013-Sector textil"),
        QStringLiteral("1014-Sector textil"),
        QStringLiteral("1015-Sector textil"),
        QStringLiteral("1016-Sector textil"),
        QStringLiteral("1017-Sector textil"),
        QStringLiteral("1018-Sector textil"),
        QStringLiteral("1019-Sector textil"),
        QStringLiteral("1020-Sector textil"),
        QStringLiteral("1021-Sector textil"),
        QStringLiteral("1046-Sector textil"),
        QStringLiteral("1047-Sector textil"),
        QStringLiteral("1048-Sector textil"),
        QStringLiteral("1049-Sector textil"),
        QStringLiteral("1050-Sector textil"),
        QStringLiteral("1051-Sector textil"),
        QStringLiteral("1052-Sector textil"),
        QStringLiteral("1053-Sector textil"),
        QStringLiteral("1054-Sector textil"),
        QStringLiteral("1055-Sector textil"),
        QStringLiteral("1056-Sector textil"),
        QStringLiteral("1222-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1223-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1224-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1225-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1226-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1227-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1228-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1229-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1230-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1231-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1232-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1233-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1234-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1235-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1236-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1237-Discapacitados con contrato indefinido o temporal"),
        QStringLiteral("1304-Exclusión Social/Itinerario de Inserción"),
        QStringLiteral("1409-Colectivo incentivado"),
        QStringLiteral("1412-Colectivo incentivado"),
        QStringLiteral("1434-Colectivo incentivado"),
        QStringLiteral("1435-Colectivo incentivado"),
        QStringLiteral("1805-Conversión en contrato indefinido"),
        QStringLiteral("1806-Conversión en contrato indefinido"),
        QStringLiteral("1813-Conversión en contrato indefinido"),
        QStringLiteral("1814-Conversión en contrato indefinido"),
        QStringLiteral("1815-Conversión en contrato indefinido"),
        QStringLiteral("1816-Conversión en contrato indefinido"),
        QStringLiteral("1817-Conversión en contrato indefinido"),
        QStringLiteral("1818-Conversión en contrato indefinido"),
        QStringLiteral("2061-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2062-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2063-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2064-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2065-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2066-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2067-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2068-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2069-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2070-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2077-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2078-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2085-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2086-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2087-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2088-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2089-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2090-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2091-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2092-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2093-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("2094-Jóvenes, mayores y socios de cooperativas"),
        QStringLiteral("3141-Mayores de 59 años y 4 años de antigüedad"),
        QStringLiteral("3151-Colectivo incentivado"),
        QStringLiteral("3191-Colectivo incentivado"),
        QStringLiteral("3220-Colectivo incentivado"),
        QStringLiteral("3240-Colectivo incentivado"),
        QStringLiteral("3262-Reducción por tarifa plana"),
        QStringLiteral("3263-Reducción por tarifa plana"),
        QStringLiteral("3266-Reducción por tarifa plana"),
        QStringLiteral("3267-Reducción por tarifa plana"),
        QStringLiteral("3268-Reducción por tarifa plana"),
        QStringLiteral("3269-Reducción por tarifa plana"),
        QStringLiteral("4201-Colectivo incentivado"),
        QStringLiteral("4202-Colectivo incentivado"),
        QStringLiteral("4203-Colectivo incentivado"),
        QStringLiteral("4204-Contrato para la Formación.Si Cotizan por Desempleo"),
        QStringLiteral("4208-Contrato para la Formación y aprendizaje. Si Cotizan por Desempleo"),
        QStringLiteral("4230-Funcionarios Interinos"),
        QStringLiteral("4450-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4451-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4452-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4453-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4454-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4455-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4456-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4457-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("4458-Exoneración por fuerza mayor o regulación de empleo"),
        QStringLiteral("9901-Reducción Real Decreto-Ley 1/2011"),
        QStringLiteral("9927-Colectivo incentivado"),
        QStringLiteral("9928-Colectivo incentivado"),
        QStringLiteral("9929-Colectivo incentivado"),
        QStringLiteral("9935-Colectivo incentivado"),
        QStringLiteral("9936-Colectivo incentivado"),
        QStringLiteral("9937-Colectivo incentivado"),
        QStringLiteral("9938-Colectivo incentivado"),
        QStringLiteral("9999-Declaración Responsable inexistencia de RLCE"),
    };
    // To keep the code, cut at the first "-": descriptions may contain another one, as in
    // "0716-Sector juguete-Hombre excluido social" or "9901-Reducción Real Decreto-Ley 1/2011".
    // Cutting at the last one would take part of the description along.
    return Seleccionar(QStringLiteral("Selección de Clave de Colectivo Incentivado"), 400, claves);
}

// Offers three conditions marked by a single letter directly before the "-". No line stands for a
// worker without any of them; the empty text of a cancelled choice is the only result without a
// letter.
QString TMDNominas::SeleccionarDiscapacidadTrabajador()
{
    // The letters are not in alphabetical order and do not follow from a position, so a caller has
    // to go by the letter itself and not by the index of the line.
    static const QStringList condiciones{
        QStringLiteral("D-Trabajador discapacitado con grado minusvalía igual o superior al 33%"),
        QStringLiteral("S-Pensionista de incapacidad permanente de la Seguridad Social"),
        QStringLiteral("P-Pensionista de incapacidad permanente de Clases Pasivas")};
    // This list is shown at a width of 300, while the other pickers here ask for 400.
    return Seleccionar(QStringLiteral("Selección de condición de Discapacidad del Trabajador"), 300, condiciones);
}

// Returns a line such as "0100-Personal de alta dirección". The code is the four characters before
// the "-", and as with the collective keys its leading zero survives only while it is handled as
// text.
QString TMDNominas::SeleccionarRelacionLaboral()
{
    // The four codes are separate values with wide gaps between them, not a sequence. A new line
    // needs its code in the same form, four digits followed at once by "-", to be cut in the same
    // way as the rest.
    static const QStringList relaciones{
        QStringLiteral("0100-Personal de alta dirección"), QStringLiteral("0409-Deportistas profesionales"),
        QStringLiteral("0900-Abogados en despachos de abogados"), QStringLiteral("9909-Personal becario de investigación")};
    // Cancelling gives an empty text here too, and there is no line for an ordinary employment
    // relation, so a caller that must clear a stored value cannot do it through a choice from this
    // list.
    return Seleccionar(QStringLiteral("Selección de indicador de Relación Laboral"), 400, relaciones);
}

// The indicator may be a digit or a letter: the first two years are "1" and "2", and the remaining
// ones share "R". It therefore has to be treated as text, as a conversion to a number would fail
// for "R".
QString TMDNominas::SeleccionarInformacionComplementaria()
{
    // These lines have spaces around the hyphen, unlike the lists above. Cutting "1 - Primer Año"
    // at the "-" leaves "1 " with a trailing space, so the part must be trimmed, or the first
    // character taken, before it is compared or stored.
    static const QStringList indicadores{QStringLiteral("1 - Primer Año"), QStringLiteral("2 - Segundo Año"),
                                         QStringLiteral("R - Resto Años")};
    // The complete line is returned, for example "R - Resto Años", so the separator and
    // description reach the caller along with the indicator.
    return Seleccionar(QStringLiteral("Selección de indicador de Información Complementaria"), 400, indicadores);
}

// Chooses the contribution mode for the special agrarian scheme, as the title says. The letter at
// the start of the line is the value: "J" for real working days, "G" for the general system and
// "E" for those excluded from the census.
QString TMDNominas::SeleccionarModalidadCotizacion()
{
    // The separator is again " - " with spaces, so the letter is the first character and the text
    // before the hyphen is one character longer than the code.
    static const QStringList modalidades{QStringLiteral("J - Cotización por Jornadas Reales"),
                                         QStringLiteral("G - Cotización por Sistema General"),
                                         QStringLiteral("E - Excluidos del Censo")};
    // None of the three lines is a default: a cancelled picker gives an empty text, which is
    // different from choosing "G".
    return Seleccionar(QStringLiteral("Selección de la Modalidad de Cotización Régimen Especial Agrario"), 400, modalidades);
}

// Mind the direction of the answer: "S" means that the worker is excluded from unemployment
// contributions, and "N" that the worker does contribute. Reading "S" as "contributes" would
// reverse the meaning.
QString TMDNominas::SeleccionarExcluidoDesempleo()
{
    // The values are the single letters "S" and "N", not the "SI" and "NO" used by the flag
    // columns elsewhere in the payroll code, so a comparison with "SI" would not match either
    // line.
    static const QStringList exclusiones{QStringLiteral("S - Si excluido el Desempleo"),
                                         QStringLiteral("N - No excluido Desempleo")};
    // An empty text from a cancelled choice is neither "S" nor "N". A caller that tests only for
    // "S" would treat cancelling as "not excluded", so the empty case has to be handled first.
    return Seleccionar(QStringLiteral("Selección de Exclusión de Cotizar Desempleo - Régimen Especial Agrario"), 400, exclusiones);
}
