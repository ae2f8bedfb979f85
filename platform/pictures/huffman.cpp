// Huffman codes of a bounded length: the tree built from its lightest
// nodes, made again from evened counts while it is too deep.
#include "huffman.h"

#include <algorithm>

void huffman_lengths(const uint32_t *counts, int n, int limit, uint8_t *lengths) {
    uint32_t count[HUFFMAN_SYMBOLS];
    std::copy(counts, counts + n, count);
    for (int s = 0, used = (int)std::count_if(count, count + n, [](uint32_t k) { return k > 0; }); used < 2; ++s)
        if (!count[s]) {
            count[s] = 1;
            ++used;
        }
    std::fill(lengths, lengths + n, 0);
    for (;;) {
        // The leaves from the lightest, and the tree's nodes made of the two
        // lightest leaves or nodes left: each node is made no lighter than
        // the one before it, so that the lightest node left is the first.
        int leaf[HUFFMAN_SYMBOLS], m = 0;
        for (int s = 0; s < n; ++s)
            if (count[s]) leaf[m++] = s;
        std::stable_sort(leaf, leaf + m, [&](int a, int b) { return count[a] < count[b]; });
        uint32_t weight[2 * HUFFMAN_SYMBOLS];
        int parent[2 * HUFFMAN_SYMBOLS], depth[2 * HUFFMAN_SYMBOLS];
        for (int i = 0; i < m; ++i) weight[i] = count[leaf[i]];
        int next_leaf = 0, next_node = m;
        for (int made = m; made < 2 * m - 1; ++made) {
            int pair[2];
            for (int &p : pair)
                p = next_leaf < m && (next_node == made || weight[next_leaf] <= weight[next_node]) ? next_leaf++
                                                                                                    : next_node++;
            weight[made] = weight[pair[0]] + weight[pair[1]];
            parent[pair[0]] = parent[pair[1]] = made;
        }
        // The root is the last node made; each node's parent comes after it.
        depth[2 * m - 2] = 0;
        for (int i = 2 * m - 3; i >= 0; --i) depth[i] = depth[parent[i]] + 1;
        int longest = 0;
        for (int i = 0; i < m; ++i) {
            lengths[leaf[i]] = (uint8_t)depth[i];
            longest = std::max(longest, depth[i]);
        }
        if (longest <= limit) return;
        for (int s = 0; s < n; ++s)
            if (count[s]) count[s] = std::max<uint32_t>(1, count[s] / 2);
    }
}
