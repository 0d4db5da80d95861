#include "engine/app/task_manager.h"

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Each test task appends its name (the first data byte) to the trace when it runs; what it does besides is
// given by the test through g_Action.
std::string g_Trace;
tpCTaskManager* g_Manager;
void (*g_Action)(tpTask*) = nullptr;

void Named(tpTask* task) {
    g_Trace += static_cast<char>(task->data[0]);
    if (g_Action) g_Action(task);
}

tpTask* Add(uint8_t level, char name) {
    tpTask* task = g_Manager->AddTask(level, Named);
    task->data[0] = static_cast<uint8_t>(name);
    return task;
}

class TaskManager : public testing::Test {
protected:
    void SetUp() override {
        g_Manager = &manager;
        g_Trace.clear();
        g_Action = nullptr;
    }
    std::string Pass() {
        g_Trace.clear();
        manager.RunTasks();
        return g_Trace;
    }
    test::TempDir dir; // refused adds write their line to the log of the working directory
    tpCTaskManager manager;
};

TEST_F(TaskManager, RunsLevelsInOrderAndTasksInTheOrderAdded) {
    Add(9, 'z');
    Add(1, 'a');
    Add(0, '0');
    Add(1, 'b');
    EXPECT_EQ(Pass(), "0abz");
    EXPECT_EQ(manager.m_TaskCount, 4);
    EXPECT_EQ(manager.m_LevelCount[1], 2);
}

TEST_F(TaskManager, ATaskRemovingItselfDoesNotBreakThePass) {
    Add(3, 'A');
    Add(3, 'B');
    Add(3, 'C');
    g_Action = [](tpTask* t) {
        if (t->data[0] == 'B') g_Manager->RemoveTask(t);
    };
    EXPECT_EQ(Pass(), "ABC");
    EXPECT_EQ(Pass(), "AC");
    EXPECT_EQ(manager.m_LevelCount[3], 2);
}

TEST_F(TaskManager, AddsDuringAPassRunBySameHigherAndLowerLevel) {
    Add(4, 'A');
    g_Action = [](tpTask* t) {
        if (t->data[0] != 'A' || t->step++ != 0) return;
        Add(4, 's'); // same level: this pass, after the queued ones
        Add(6, 'h'); // higher level: this pass
        Add(2, 'l'); // lower level: next pass
    };
    Add(4, 'B');
    EXPECT_EQ(Pass(), "ABsh");
    EXPECT_EQ(Pass(), "lABsh");
}

TEST_F(TaskManager, RemoveThenAddReusesTheRecordAndSkipsTheRestOfTheLevel) {
    Add(5, 'A');
    Add(5, 'B');
    Add(5, 'C');
    g_Action = [](tpTask* t) {
        if (t->data[0] != 'A') return;
        g_Manager->RemoveTask(t);
        tpTask* n = Add(5, 'N'); // takes A's record, appended at the end: its next is -1
        EXPECT_EQ(n, t);
    };
    EXPECT_EQ(Pass(), "A");
    g_Action = nullptr;
    EXPECT_EQ(Pass(), "BCN");
}

TEST_F(TaskManager, ARecordFreedDuringItsLevelsWalkIsPassedOver) {
    Add(5, 'A');
    Add(5, 'B');
    Add(5, 'C');
    g_Action = [](tpTask* t) {
        if (t->data[0] != 'A') return;
        tpTask* b = &g_Manager->m_Pool[t->next];
        g_Manager->RemoveTask(t); // keeps its next: B
        g_Manager->RemoveTask(b); // the walk comes to B's freed record, and past it to C
    };
    EXPECT_EQ(Pass(), "AC");
    EXPECT_EQ(Pass(), "C");
}

// Leaves a freed heap block of the pool's size that holds no zero, where the next pool is likely to lie.
void DirtyTheHeap() {
    for (int i = 0; i < 2; ++i) { // the first block may be mapped apart and return to the system
        auto* block = static_cast<unsigned char*>(::operator new(sizeof(tpTask) * tpCTaskManager::kPoolSize));
        std::memset(block, 0xA5, sizeof(tpTask) * tpCTaskManager::kPoolSize);
        ::operator delete(block);
    }
}

TEST(TaskPool, StartsZeroFilledAndARecordTakenAgainKeepsItsData) {
    test::TempDir dir;
    DirtyTheHeap();
    tpCTaskManager manager;
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i) {
        const tpTask& record = manager.m_Pool[i];
        ASSERT_EQ(record.callback, nullptr) << i;
        ASSERT_EQ(std::count(std::begin(record.data), std::end(record.data), 0), 128) << i;
    }
    tpTask* first = manager.AddTask(1, Named);
    first->data[5] = 77;
    manager.RemoveTask(first);
    EXPECT_EQ(manager.AddTask(1, Named)->data[5], 77);
}

TEST_F(TaskManager, TheStopFlagEndsThePassAndEveryLaterOne) {
    Add(1, 'A');
    Add(1, 'B');
    Add(9, 'E');
    g_Action = [](tpTask* t) {
        if (t->data[0] == 'A') g_Manager->m_Stop = 1;
    };
    EXPECT_EQ(Pass(), "A");
    EXPECT_EQ(Pass(), "");
}

TEST_F(TaskManager, A1025thTaskGetsTheSpareRecordAndNeverRuns) {
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        Add(2, 'x');
    tpTask* spare = Add(2, 'S');
    EXPECT_EQ(spare, &manager.m_Spare);
    EXPECT_EQ(Add(2, 'T'), &manager.m_Spare);
    EXPECT_EQ(test::ReadFile("log.txt"), "!-ERROR-! AddTask : task pool is full\r\n"); // the first loss only
    EXPECT_EQ(manager.m_TaskCount, 1024);
    EXPECT_EQ(Pass().find('S'), std::string::npos);
    manager.RemoveTask(spare); // not linked: nothing happens
    EXPECT_EQ(manager.m_TaskCount, 1024);
}

TEST_F(TaskManager, ALevelOutsideTheTableGetsTheSpareRecord) {
    EXPECT_EQ(Add(10, 'X'), &manager.m_Spare);
    EXPECT_EQ(manager.m_TaskCount, 0);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(test::ReadFile("log.txt"), "!-ERROR-! AddTask : level 10\r\n");
}

TEST_F(TaskManager, RemovingAFreeRecordChangesNothing) {
    tpTask* a = Add(1, 'A');
    Add(1, 'B');
    manager.RemoveTask(a);
    manager.RemoveTask(a);
    EXPECT_EQ(manager.m_LevelCount[1], 1);
    EXPECT_EQ(Pass(), "B");
}

TEST_F(TaskManager, ANestedPassEndsTheOuterPassAfterItsLevel) {
    Add(2, 'A');
    Add(2, 'B');
    Add(3, 'C');
    g_Action = [](tpTask* t) {
        if (t->data[0] != 'A' || t->step++ != 0) return;
        g_Manager->RunTasks(); // as a paint tick inside a task would
    };
    EXPECT_EQ(Pass(), "AABCB"); // the outer pass finishes level 2 and skips level 3
}

} // namespace
