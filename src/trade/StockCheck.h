#pragma once

#include <QString>

#include <vector>

class TSaveAnswers;

// The rule "negative stock forbidden" for every change that lowers stock: new, edited and
// deleted lines, a changed depot, a deleted document. Read from the document's own movements
// (the stock rule's rows of its lines), so every kind is tested the way its stock moves: a
// transfer at its source depot, an assembly's materials and product at their depots.
namespace stockcheck {

// The stock one document moves, per depot and goods, as the file holds it now.
struct Effect {
    QString depot, goods;
    double qty = 0;
};
std::vector<Effect> effectsOf(const QString &code);

// To be called in the write transaction after the document numbered code has been written (or
// removed): every depot and goods whose stock the document now moves less into (or more out
// of) than before is tested. The book stock without the document, as shown with the quantity
// decimals, plus what the document now moves may not go below zero: a shortage is refused (a
// TSaveStop is thrown) or, where negative stock is allowed, asked about through answers.
void check(const QString &code, const std::vector<Effect> &before, const TSaveAnswers &answers);

} // namespace stockcheck
