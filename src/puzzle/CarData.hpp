// The truck queue: the level's refill fruits, delivered four at a time through two crates.
#pragma once

#include "puzzle/Plate.hpp"

#include <vector>

// plate_1 is the next delivery (entries HasBoxNum..HasBoxNum+3), plate_2 the one after it. Past the end
// of the queue the crates hold only -1 and deliveries bring nothing.
class CarData {
public:
    // The queue as generated (fruit types and -1); never changed during play, so a restart can copy it.
    std::vector<int> Fruits;
    // Working copy of Fruits; the reorder prop rewrites its undelivered part.
    std::vector<int> RemainFruit;
    // Entries already delivered; grows by 4 per delivery and may pass the queue length.
    int HasBoxNum = 0;
    // Length of the working queue RemainFruit: the length of Fruits, unless a reorder grew the queue.
    int AllFruit = 0;
    Plate plate_1;
    Plate plate_2;

    void SetData(std::vector<int> fruit);
    // Back to the queue as generated (and its length), nothing delivered.
    void ReGame();
    // Slot i gets RemainFruit[StartIndex + i], or -1 past the end of the queue.
    void InitBox(Plate& plate, int StartIndex);
    // One delivery: the crates move on by four entries.
    void Push();
    bool isEmpty() const;
    int RemainNum() const;
    // Share of the queue delivered; above 1 once deliveries continue past the end.
    float GameProcess() const;
    // The undelivered entries, in order.
    std::vector<int> GetRemainFruitList() const;
    // Writes replaceList over the undelivered entries, from HasBoxNum on, and refills the crates. A list
    // longer than what is left grows the queue (AllFruit follows), so no entry is lost.
    void ReplaceRemainFruitlist(const std::vector<int>& replaceList);
};
