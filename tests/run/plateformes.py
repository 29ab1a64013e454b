#!/usr/bin/env python3
"""Runs the ready-made set-ups of examples/plateformes in temporary trees re-rooted like the
platforms' folders (/autograder/..., /grade/...), with a correct and a wrong submission, and
checks their results.json against the fields each platform reads:
    plateformes.py EXAMPLES_PLATEFORMES QUORVEL_RUN COPIES"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

PLATEFORMES, RUN, COPIES = sys.argv[1], sys.argv[2], sys.argv[3]
fautes = []


def verifie(condition, message):
    if not condition:
        fautes.append(message)


def lance(script, racine, env_en_plus=None, dossier=None):
    env = dict(os.environ, QUORVEL_RACINE=racine, **(env_en_plus or {}))
    return subprocess.run(["bash", script], env=env, cwd=dossier or racine,
                          capture_output=True, text=True)


def gradescope(nom, rendus, attendu):
    with tempfile.TemporaryDirectory() as racine:
        source = os.path.join(racine, "autograder", "source")
        os.makedirs(source)
        os.makedirs(os.path.join(racine, "usr", "local", "bin"))
        os.makedirs(os.path.join(racine, "autograder", "submission"))
        for f in ("setup.sh", "run_autograder"):
            shutil.copy(os.path.join(PLATEFORMES, "gradescope", f), source)
        shutil.copy(RUN, os.path.join(source, "quorvel-run"))
        shutil.copy(os.path.join(COPIES, "cache.toml"), os.path.join(source, "exercice.toml"))
        r = lance(os.path.join(source, "setup.sh"), racine)
        verifie(r.returncode == 0, f"gradescope setup.sh: {r.stderr}")
        for rendu, copie in rendus.items():
            shutil.copy(os.path.join(COPIES, copie),
                        os.path.join(racine, "autograder", "submission", rendu))
        r = lance(os.path.join(source, "run_autograder"), racine)
        verifie(r.returncode == 0, f"gradescope {nom}: statut {r.returncode}")
        with open(os.path.join(racine, "autograder", "results", "results.json"),
                  encoding="utf-8") as f:
            resultats = json.load(f)
        verifie(resultats["score"] == attendu["score"],
                f"gradescope {nom}: score {resultats['score']}")
        verifie(attendu["dans_output"] in resultats["output"],
                f"gradescope {nom}: output {resultats['output']!r}")
        verifie(len(resultats["tests"]) == attendu["tests"], f"gradescope {nom}: tests")
        for t in resultats["tests"]:
            verifie(set(t) == {"name", "score", "max_score", "status", "output", "visibility"},
                    f"gradescope {nom}: champs {sorted(t)}")
            verifie(t["status"] in ("passed", "failed"), f"gradescope {nom}: {t['status']}")
            verifie(t["visibility"] in ("visible", "after_published"), f"gradescope {nom}")


def prairielearn(nom, copie, attendu):
    with tempfile.TemporaryDirectory() as racine:
        tests = os.path.join(racine, "grade", "tests")
        eleve = os.path.join(racine, "grade", "student")
        os.makedirs(tests)
        os.makedirs(eleve)
        shutil.copy(os.path.join(PLATEFORMES, "prairielearn", "run"), tests)
        shutil.copy(RUN, os.path.join(tests, "quorvel-run"))
        shutil.copy(os.path.join(COPIES, "cache.toml"), os.path.join(tests, "exercice.toml"))
        shutil.copy(os.path.join(COPIES, copie), os.path.join(eleve, "copie.s"))
        r = lance(os.path.join(tests, "run"), racine)
        verifie(r.returncode == 0, f"prairielearn {nom}: statut {r.returncode}")
        with open(os.path.join(racine, "grade", "results", "results.json"),
                  encoding="utf-8") as f:
            resultats = json.load(f)
        for cle, valeur in attendu.items():
            verifie(resultats.get(cle) == valeur, f"prairielearn {nom}: {cle} {resultats.get(cle)!r}")
        verifie(isinstance(resultats["output"], str), f"prairielearn {nom}: output")
        for t in resultats["tests"]:
            verifie(set(t) == {"name", "points", "max_points", "message", "output"},
                    f"prairielearn {nom}: champs {sorted(t)}")


def classroom(nom, copie, statut):
    with open(os.path.join(PLATEFORMES, "github-classroom", "quorvel.yml"), encoding="utf-8") as f:
        lignes = f.read().splitlines()
    debut = next(i for i, l in enumerate(lignes) if l.strip() == "run: |") + 1
    retrait = len(lignes[debut]) - len(lignes[debut].lstrip())
    script = []
    for l in lignes[debut:]:
        if l.strip() and len(l) - len(l.lstrip()) < retrait:
            break
        script.append(l[retrait:])
    with tempfile.TemporaryDirectory() as depot:
        os.makedirs(os.path.join(depot, ".quorvel"))
        shutil.copy(RUN, os.path.join(depot, ".quorvel", "quorvel-run"))
        shutil.copy(os.path.join(COPIES, "cache.toml"),
                    os.path.join(depot, ".quorvel", "exercice.toml"))
        shutil.copy(os.path.join(COPIES, copie), os.path.join(depot, "copie.s"))
        resume = os.path.join(depot, "resume.md")
        env = dict(os.environ, RUNNER_TEMP=os.path.join(depot, "tmp"), GITHUB_STEP_SUMMARY=resume)
        os.makedirs(env["RUNNER_TEMP"])
        r = subprocess.run(["bash", "-c", "\n".join(script)], env=env, cwd=depot,
                           capture_output=True, text=True)
        verifie(r.returncode == statut, f"classroom {nom}: statut {r.returncode}")
        with open(resume, encoding="utf-8") as f:
            verifie("copie.s:" in f.read(), f"classroom {nom}: resume")


verifie(subprocess.run(["bash", "-n", os.path.join(PLATEFORMES, "gradescope", "setup.sh")])
        .returncode == 0, "setup.sh: bash -n")
gradescope("juste", {"etudiant.asm": "tient.s"},
           {"score": 4, "dans_output": "etudiant.asm: 3/3", "tests": 3})
gradescope("fausse", {"copie.s": "clignote.s"},
           {"score": 2, "dans_output": "copie.s: 1/3", "tests": 3})
gradescope("rien", {}, {"score": 0, "dans_output": "aucun fichier rendu", "tests": 0})
gradescope("deux", {"a.s": "tient.s", "b.s": "tient.s"},
           {"score": 0, "dans_output": "2 fichiers rendus", "tests": 0})
prairielearn("juste", "tient.s", {"gradable": True, "score": 1})
prairielearn("fausse", "clignote.s", {"gradable": True, "score": 0.5})
prairielearn("sans assemblage", "erreur.s", {"gradable": False, "score": 0})
classroom("juste", "tient.s", 0)
classroom("fausse", "clignote.s", 4)
for faute in fautes:
    print(faute)
sys.exit(1 if fautes else 0)
