"""Whole runs of programs timed as processes, for the bench scripts: one run, and two commands
compared by the medians of interleaved runs."""
import os
import statistics
import sys
import time


def once(argv, stdin_path=os.devnull, through_pipe=False):
    """Wall time in ms of one process, from spawn to exit, standard input from `stdin_path`;
    standard output to /dev/null, or through a pipe read to its end when `through_pipe`."""
    fin = os.open(stdin_path, os.O_RDONLY)
    if through_pipe:
        read_end, fout = os.pipe()
    else:
        read_end, fout = -1, os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, fin, 0), (os.POSIX_SPAWN_DUP2, fout, 1)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    os.close(fout)
    if through_pipe:
        while os.read(read_end, 65536):
            pass
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    os.close(fin)
    if through_pipe:
        os.close(read_end)
    if status != 0:
        sys.exit(f"{' '.join(argv)} failed with status {status}")
    return elapsed / 1e6


def compare(name, ours, theirs, goal, runs, through_pipe=False):
    """Prints the medians of `runs` interleaved runs of two commands, each a (label, argv,
    stdin_path) triple, and their ratio against `goal`; True when the goal is met."""
    a, b = [], []
    for _ in range(3):  # warm the caches
        once(ours[1], ours[2], through_pipe), once(theirs[1], theirs[2], through_pipe)
    for _ in range(runs):  # interleaved, so drifts of the machine hit both alike
        a.append(once(ours[1], ours[2], through_pipe))
        b.append(once(theirs[1], theirs[2], through_pipe))
    ma, mb = statistics.median(a), statistics.median(b)
    ratio = ma / mb
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"{name}: {ours[0]} median {ma:.3f} ms (min {min(a):.3f}), {theirs[0]} median {mb:.3f} ms "
          f"(min {min(b):.3f}); ratio {ratio:.2f} (goal <= {goal}: {verdict})")
    return ratio <= goal
