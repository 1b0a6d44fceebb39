// Group::sortChildren against a stable sort of the same keys: whatever shape the disorder
// has (a few new children on top, a whole shuffled screen, ties), the order is the same.
#include "engine/display.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace bolimo::engine;

namespace {
// The key lives in the tag; each child also remembers where it started.
double keyOf(const DisplayObject* o) {
    return std::stod(o->tag.substr(0, o->tag.find(':')));
}

std::vector<std::string> tags(const Group& g) {
    std::vector<std::string> v;
    for (int i = 0; i < g.numChildren(); ++i)
        v.push_back(g.child(i)->tag);
    return v;
}

struct Caso {
    const char* nombre;
    std::vector<double> keys; // back to front, as inserted
};

std::vector<double> seguidas(int n, double desde, double paso) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = desde + paso * i;
    return v;
}

std::vector<Caso> casos() {
    std::vector<Caso> c;
    c.push_back({"empty", {}});
    c.push_back({"one", {3}});
    c.push_back({"already in order", seguidas(50, -50, 1)});
    // A layer in order with the ninja (0) on top, then one new object streamed in behind.
    auto uno = seguidas(40, -40, 1);
    uno.push_back(0);
    uno.push_back(-17);
    c.push_back({"one new object on top", uno});
    // A handful of new ones, some tied with what is there and with each other.
    auto pocos = seguidas(30, -30, 1);
    for (double k : {-5.0, -29.0, -5.0, 0.0, -100.0, -5.0})
        pocos.push_back(k);
    c.push_back({"a few new ones with ties", pocos});
    // A restart: the ninja alone, then a whole screen created at once in list-x order.
    std::vector<double> pantalla = {0};
    for (int i = 0; i < 120; ++i)
        pantalla.push_back(-static_cast<double>((i * 37) % 97 + 1));
    c.push_back({"a whole screen at once", pantalla});
    c.push_back({"reversed", seguidas(80, 0, -1)});
    c.push_back({"all equal", std::vector<double>(45, -3)});
    return c;
}
} // namespace

TEST(ChildOrder, SortChildrenMatchesAStableSortOfTheKeys) {
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nombre);
        Group g;
        std::vector<std::string> esperado;
        for (size_t i = 0; i < caso.keys.size(); ++i) {
            auto* o = g.add<Group>();
            o->tag = std::to_string(caso.keys[i]) + ":" + std::to_string(i);
            esperado.push_back(o->tag);
        }
        std::stable_sort(esperado.begin(), esperado.end(), [](const std::string& a, const std::string& b) {
            return std::stod(a) < std::stod(b);
        });
        g.sortChildren(keyOf);
        EXPECT_EQ(tags(g), esperado);
        // Every child is still owned by the group and knows it.
        for (int i = 0; i < g.numChildren(); ++i)
            EXPECT_EQ(g.child(i)->parent(), &g);
        // Sorting again changes nothing.
        g.sortChildren(keyOf);
        EXPECT_EQ(tags(g), esperado);
    }
}
