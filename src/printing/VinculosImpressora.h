#pragma once

#include <QList>
#include <QString>
#include <optional>

class TDMXAL;

// One routing row: the printer that serves a department (and sub-department) in a list.
struct VinculoImpressora {
    int id = 0;
    int lista = 0;
    int departamento = 0;
    std::optional<int> subDepartamento; // none: the row serves the whole department
    int impressora = 0;
};

// A row of the routing grid, with the names of its list, department, sub-department and
// printer (empty when the row names one that is gone).
struct LinhaVinculo {
    VinculoImpressora vinculo;
    QString lista;
    QString departamento;
    QString subDepartamento;
    QString impressora;
};

// The routing rows (CMD_LISTA_IMPRESSAO_ITEM) as the routing window keeps them. Each row is
// reached by its ID, so a link that exists in two lists is edited and deleted in one only.
class VinculosImpressora
{
public:
    enum class Resultado {
        Gravado,
        ListaInvalida,
        DepartamentoInvalido,
        ImpressoraInvalida,
        Repetido
    };

    explicit VinculosImpressora(TDMXAL& dm) : m_dm(dm) {}

    // The message of a refused save ("Lista inválida!", ...); empty for Gravado.
    static QString mensagem(Resultado resultado);

    QList<LinhaVinculo> grade();
    std::optional<VinculoImpressora> procura(int id);
    // Checks list, department and printer in that order, then that the list has no such
    // link yet (a row without sub-department counts for all); the new ID goes into vinculo.
    Resultado insere(VinculoImpressora& vinculo);
    // The same link (department, sub-department, printer) in any list refuses the edit, the
    // edited row itself included: changing only the list is refused.
    Resultado altera(const VinculoImpressora& vinculo);
    void exclui(int id);

private:
    TDMXAL& m_dm;
};
