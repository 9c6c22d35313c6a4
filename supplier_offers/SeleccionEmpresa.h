#pragma once
// The choice of one of the user's companies for the change of company.
#include <QString>

// The companies of the user's configuration value "Empresas" (one code per line) as the list
// of codes of an SQL "IN": "1, 3". Only lines that are whole numbers count, so that nothing
// else of the value reaches the statement.
QString ListaEmpresasUsuario(const QString &Empresas);

// The code of the company the user chooses among those of the list, empty when he chooses
// none: the record search over EMPRESA restricted to the list.
QString SeleccionarEmpresa(const QString &Lista);
